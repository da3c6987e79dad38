#pragma once

namespace engine {

// The values a clip can key on an object. The three (or four) channels of one
// transform value are consecutive, so a value is blended channel by channel.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,
    LocalRotationX,
    LocalRotationY,
    LocalRotationZ,
    LocalRotationW,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active,  // the object's active flag: on at 0.5 and above
    Alpha,   // the opacity of the object's AlphaTarget component (a UI group's fade), 0..1
};

inline constexpr int kAnimatedPropertyCount = static_cast<int>(AnimatedProperty::Alpha) + 1;

}  // namespace engine
