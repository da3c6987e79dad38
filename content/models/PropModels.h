#pragma once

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
};

// Builds the prop's look as the child "Model" of `parent`.
void BuildPropModel(engine::GameObject& parent, PropModel prop);

}  // namespace content
