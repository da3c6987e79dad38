#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"

namespace content {

// One looping clip of each kind an animal can be set to, each named as its
// kind ("Idle", "Sleep", "Eat", "Walk", "Swim"). They move only the body,
// head and tail nodes that BuildAnimalModel makes, so every animal shares
// them. Built once.
struct AnimalClips {
    std::shared_ptr<const engine::AnimationClip> idle;
    std::shared_ptr<const engine::AnimationClip> sleep;
    std::shared_ptr<const engine::AnimationClip> eat;
    std::shared_ptr<const engine::AnimationClip> walk;
    std::shared_ptr<const engine::AnimationClip> swim;
};
const AnimalClips& AnimalClipSet();

// The grabbing creature's clips, moving its arms: "Idle" and "Stare" loop,
// "Grab" and "GrabEnd" hold their last frame. Built once.
struct GrabberClips {
    std::shared_ptr<const engine::AnimationClip> idle;
    std::shared_ptr<const engine::AnimationClip> stare;
    std::shared_ptr<const engine::AnimationClip> grab;
    std::shared_ptr<const engine::AnimationClip> grabEnd;
};
const GrabberClips& GrabberClipSet();

}  // namespace content
