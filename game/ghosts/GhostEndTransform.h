#pragma once

#include "engine/core/Component.h"

// Marks where ghosts that have finished their run glide to and park.
class GhostEndTransform : public engine::Component {};
