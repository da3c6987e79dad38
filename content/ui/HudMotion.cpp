/*
 * Makes each clip on the first call of its accessor and keeps it in a static, so later calls share
 * that one const clip.
 */
#include "content/ui/HudMotion.h"

namespace content::hudmotion {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::CurveInterpolation;

// One curve drives both X and Y, which keeps the object's proportions; without `alpha` the clip
// leaves the opacity alone.
std::shared_ptr<engine::AnimationClip> MakeScaleClip(const char* name, const AnimationCurve& scale,
                                                     const AnimationCurve* alpha = nullptr) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve("", AnimatedProperty::LocalScaleX, scale);
    clip->SetCurve("", AnimatedProperty::LocalScaleY, scale);
    if (alpha != nullptr) {
        clip->SetCurve("", AnimatedProperty::Alpha, *alpha);
    }
    return clip;
}

// The first and last keys both hold 1.0, so the loop starts over without a jump in size.
Clip MakePulse() {
    auto clip = MakeScaleClip(
        "HudPulse", AnimationCurve({{0.0f, 1.0f}, {0.45f, 1.08f}, {0.9f, 1.0f}}, CurveInterpolation::Smooth));
    clip->SetWrapMode(engine::WrapMode::Loop);
    return clip;
}

}  // namespace

const Clip& Pulse() {
    static const Clip clip = MakePulse();
    return clip;
}

const Clip& Pop() {
    static const Clip clip =
        MakeScaleClip("HudPop", AnimationCurve({{0.0f, 0.6f}, {0.18f, 1.15f}, {0.3f, 1.0f}}));
    return clip;
}

const Clip& PanelAppear() {
    static const AnimationCurve alpha({{0.0f, 0.0f}, {0.2f, 1.0f}});
    static const Clip clip = MakeScaleClip(
        "HintPanelAppear", AnimationCurve({{0.0f, 0.8f}, {0.25f, 1.04f}, {0.35f, 1.0f}}), &alpha);
    return clip;
}

// Ends at scale 0.9 and alpha 0, and the clip does not put them back; PanelAppear's first keys,
// 0.8 and 0, set both again.
const Clip& PanelDisappear() {
    static const AnimationCurve alpha({{0.0f, 1.0f}, {0.3f, 0.0f}});
    static const Clip clip =
        MakeScaleClip("HintPanelDisappear",
                      AnimationCurve({{0.0f, 1.0f}, {0.3f, 0.9f}}, CurveInterpolation::Smooth), &alpha);
    return clip;
}

}  // namespace content::hudmotion
