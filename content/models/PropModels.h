#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"

namespace engine {
class GameObject;
}

namespace content {

// The river's objects, each standing on (or floating at) its origin, in
// metres as a level places them unscaled.
enum class PropModel {
    Log,              // a floating trunk 3 m long along x
    Box,              // a wooden crate of 1 m
    Rock,             // a boulder about 1.6 m across, half under water
    Coin,             // a gold coin 0.5 m across standing on its edge, facing z
    GeyserVent,       // a stone ring 1.2 m across on the water
    WhirlpoolRing,    // rings of foam 6 m across on the water
    BoostPadArrows,   // three arrows pointing +z on a pad 2 m long
    ExplosiveBarrel,  // a red barrel 1 m high with a warning band
    FinishFlagPole,   // a 4 m pole with a chequered flag
    PrizeChest,       // an open chest 0.7 m wide with gold bands, glittering inside
};

// Builds the prop's look as the child "Model" of `parent`, and returns it.
engine::GameObject& BuildPropModel(engine::GameObject& parent, PropModel prop);

// Where a hidden prize's item floats above its chest's origin.
inline constexpr float kPrizeItemHeight = 0.9f;

// Turns the object that plays it about its vertical once every two seconds,
// for ever: a coin's spin. Built once.
const std::shared_ptr<const engine::AnimationClip>& CoinSpinClip();
// Turns the object that plays it slowly and bobs it about kPrizeItemHeight,
// for ever: a hidden prize's item above its chest. Built once.
const std::shared_ptr<const engine::AnimationClip>& PrizeFloatClip();

}  // namespace content
