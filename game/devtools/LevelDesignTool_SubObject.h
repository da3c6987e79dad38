#pragma once

#include "engine/core/Component.h"

// Marks one object of a level-design group (below a
// LevelDesignTool_ParentNode), so that tools can find it. No behaviour.
class LevelDesignTool_SubObject : public engine::Component {};
