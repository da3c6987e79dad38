#pragma once

#include "game/environment/Theme.h"

namespace content {

// The landscape a level file names, as the game's themes know it.
using LevelThemeType = ::Theme::Type;

}  // namespace content
