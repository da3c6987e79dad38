#pragma once

namespace engine {

// A component whose opacity clips can key (AnimatedProperty::Alpha), so a
// clip fades a whole UI group as it moves it. The animation finds it on the
// curve's target object; without one the curve is skipped.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float animatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace engine
