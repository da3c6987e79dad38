#pragma once

#include "engine/anim/AlphaTarget.h"
#include "engine/core/Component.h"

namespace engine {

// Fades its object's UI and everything below it together: every graphic's
// colour is multiplied by the alphas of the groups above it. Clips key it
// through AnimatedProperty::Alpha, so a popup fades in and out as it scales.
// Raycasts are unaffected: a faded element still catches the pointer.
class CanvasGroup final : public Component, public AlphaTarget {
public:
    float alpha = 1.0f;  // 0 transparent .. 1 as the graphics are

    float animatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float value) override { alpha = value; }
};

}  // namespace engine
