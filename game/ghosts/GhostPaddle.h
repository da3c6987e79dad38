#pragma once

#include "engine/core/Component.h"

// Marks the paddle object whose rotation a ghost records and replays.
class GhostPaddle : public engine::Component {};
