#pragma once

#include "engine/core/Component.h"

// Marks the root of a group of level-design objects, so that tools can find
// the groups. No behaviour.
class LevelDesignTool_ParentNode : public engine::Component {};
