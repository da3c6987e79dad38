/*
 * Builds the popup and button animation clips in code, from curves timed by uilook::motion. Each
 * accessor makes its clip on the first call and keeps it in a function-local static, so every
 * caller shares one const clip. Keys are written by object path, so "Panel" and "Scrim" must match
 * the names of the animated node's children.
 */
#include "content/ui/UiMotion.h"

#include "content/ui/UiLook.h"

namespace content::uimotion {

void ScaleXY(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve) {
    clip.SetCurve(path, engine::AnimatedProperty::LocalScaleX, curve);
    clip.SetCurve(path, engine::AnimatedProperty::LocalScaleY, curve);
}

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::CurveInterpolation;

Clip MakeAppear() {
    auto clip = std::make_shared<engine::AnimationClip>("PopupAppear");
    const float end = uilook::motion::PopupAppear;
    // Linear, so the overshoot peaks at exactly 1.05 (smooth keys would pass it).
    ScaleXY(*clip, "Panel", AnimationCurve({{0.0f, 0.85f}, {end * 0.6f, 1.05f}, {end, 1.0f}}));
    // Opaque at 0.4 * 0.25 = 0.1 s, before the scale peaks at 0.15 s, so the overshoot is seen in
    // full.
    clip->SetCurve("Panel", AnimatedProperty::Alpha, AnimationCurve({{0.0f, 0.0f}, {end * 0.4f, 1.0f}}));
    clip->SetCurve("Scrim", AnimatedProperty::Alpha, AnimationCurve({{0.0f, 0.0f}, {end, 1.0f}}));
    // Holds the node's own fade at 1. PopupDisappear leaves it at 0, so a popup shown again would
    // stay invisible without these keys.
    clip->SetCurve("", AnimatedProperty::Alpha, AnimationCurve({{0.0f, 1.0f}, {end, 1.0f}}));
    return clip;
}

Clip MakeDisappear() {
    auto clip = std::make_shared<engine::AnimationClip>("PopupDisappear");
    const float end = uilook::motion::PopupDisappear;
    ScaleXY(*clip, "Panel", AnimationCurve({{0.0f, 1.0f}, {end, 0.9f}}, CurveInterpolation::Smooth));
    clip->SetCurve("", AnimatedProperty::Alpha, AnimationCurve({{0.0f, 1.0f}, {end, 0.0f}}));
    return clip;
}

Clip MakeButtonClip(const char* name, const AnimationCurve& scale) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    ScaleXY(*clip, "", scale);
    return clip;
}

}  // namespace

const Clip& PopupAppear() {
    static const Clip clip = MakeAppear();
    return clip;
}

const Clip& PopupDisappear() {
    static const Clip clip = MakeDisappear();
    return clip;
}

const Clip& ButtonDown() {
    static const Clip clip = MakeButtonClip(
        "ButtonDown",
        AnimationCurve({{0.0f, 1.0f}, {uilook::motion::ButtonDown, 0.92f}}, CurveInterpolation::Smooth));
    return clip;
}

const Clip& ButtonUp() {
    const float end = uilook::motion::ButtonUp;
    // Starts at 0.92, where ButtonDown ends, so a completed press springs back without a jump.
    static const Clip clip =
        MakeButtonClip("ButtonUp", AnimationCurve({{0.0f, 0.92f}, {end * 0.5f, 1.05f}, {end, 1.0f}}));
    return clip;
}

}  // namespace content::uimotion
