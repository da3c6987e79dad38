#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {
class Animation;
}

namespace content {

// The paddler's clips ("Prewarm", "PaddleIdle", "PaddleLeft", "PaddleRight",
// "Cheer"), all looping, animating the nodes BuildPaddlerModel makes. Each
// stroke raises "LeftPaddle" or "RightPaddle" as its blade enters the water.
// Built once and shared by every paddler.
const std::vector<std::shared_ptr<const engine::AnimationClip>>& PaddlerClips();

// Adds every paddler clip to `animation`, each under its own name.
void AddPaddlerClips(engine::Animation& animation);

}  // namespace content
