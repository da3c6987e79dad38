#include "content/ui/LoadingCurtain.h"

#include <memory>

#include "content/ui/UiKit.h"
#include "content/visuals/SunAndSky.h"
#include "engine/anim/Animation.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/LoadingScreen.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::Vector2;

// Over every screen, the generic layer's popups and the house ad included.
constexpr int kCurtainSortOrder = 2000;
constexpr float kCloseFromScale = 1.12f;
constexpr float kSettleSeconds = 0.45f;
constexpr float kFadeInSeconds = 0.3f;
// The part of the screen's height, from the bottom, that the water covers.
constexpr float kWaterHeight = 0.3f;

constexpr LevelThemeType kThemes[] = {LevelThemeType::Jungle, LevelThemeType::Winter,
                                      LevelThemeType::Volcanic, LevelThemeType::Swamp};

Color Lighter(const Color& colour, float amount) {
    return {colour.r + (1.0f - colour.r) * amount, colour.g + (1.0f - colour.g) * amount,
            colour.b + (1.0f - colour.b) * amount, colour.a};
}

engine::Image& Shape(engine::GameObject& parent, const char* name, const Vector2& anchor,
                     const Vector2& position, const Vector2& size, const Color& colour, float radius) {
    engine::GameObject& object = uikit::Element(parent, name, anchor, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    return image;
}

// A band anchored across the whole width, from the bottom up to `top` (0..1).
engine::Image& Band(engine::GameObject& parent, const char* name, float top, const Color& colour) {
    engine::GameObject& object = engine::GameObject::Create(name, parent.transform());
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, top});
    rect.sizeDelta = Vector2::zero;
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

// Sky, three round hills rising from behind the water, the water with a line
// of foam, and the title on a dark badge over the sky.
void BuildLandscape(engine::GameObject& curtain, const LandscapeLook& look) {
    Band(curtain, "Sky", 1.0f, look.sky);
    Band(curtain, "Haze", 0.55f, Lighter(look.sky, 0.25f));
    // Clipped at the water line, so that nothing lies under the water to show
    // through it while the curtain fades.
    engine::GameObject& land = engine::GameObject::Create("Land", curtain.transform());
    engine::RectTransform& landRect = engine::RectTransform::Of(land);
    landRect.SetAnchors({0.0f, kWaterHeight}, {1.0f, 1.0f});
    landRect.sizeDelta = Vector2::zero;
    landRect.clipsChildren = true;
    struct Hill {
        float x, diameter, rise, shade;
    };
    for (const Hill& hill : {Hill{-560.0f, 1100.0f, 260.0f, 0.18f}, Hill{520.0f, 1200.0f, 220.0f, 0.1f},
                             Hill{-40.0f, 900.0f, 170.0f, 0.0f}}) {
        Shape(land, "Hill", {0.5f, 0.0f}, {hill.x, hill.rise - hill.diameter}, {hill.diameter, hill.diameter},
              Lighter(look.bank, hill.shade), hill.diameter * 0.5f);
    }
    Band(curtain, "Water", kWaterHeight, look.water);
    // On the water's edge whatever the screen's height: a foam line 12 units
    // thick, its pivot as high up it as the edge is up the screen.
    constexpr float kFoam = 12.0f;
    Shape(curtain, "Foam", {0.5f, kWaterHeight}, {0.0f, kFoam * kWaterHeight - kFoam * 0.5f},
          {4000.0f, kFoam}, Lighter(look.water, 0.55f), kFoam * 0.5f);
    engine::Image& badge = Shape(curtain, "TitleBadge", {0.5f, 0.5f}, {0.0f, 170.0f}, {340.0f, 84.0f},
                                 uilook::colour::HudBadge, 42.0f);
    uikit::Label(badge.gameObject(), "Title", "Loading\u2026", uikit::TextStyle::OnRiver, {0.5f, 0.5f},
                 {0.0f, 2.0f}, {320.0f, 84.0f})
        .fontSize = uilook::size::HeadingText;
}

// The landscape settles in from a little larger as it fades in: it reads at
// once, with no squashed hills.
LoadingScreen::Clip CloseClip() {
    auto clip = std::make_shared<engine::AnimationClip>("CurtainClose");
    const AnimationCurve settle({{0.0f, kCloseFromScale}, {kSettleSeconds, 1.0f}},
                                engine::CurveInterpolation::Smooth);
    clip->SetCurve("Curtain", AnimatedProperty::LocalScaleX, settle);
    clip->SetCurve("Curtain", AnimatedProperty::LocalScaleY, settle);
    clip->SetCurve(
        "Curtain", AnimatedProperty::Alpha,
        AnimationCurve({{0.0f, 0.0f}, {kFadeInSeconds, 1.0f}, {LoadingScreen::kCloseSeconds, 1.0f}}));
    return clip;
}

LoadingScreen::Clip OpenClip() {
    auto clip = std::make_shared<engine::AnimationClip>("CurtainOpen");
    const float end = LoadingScreen::kOpenSeconds;
    const AnimationCurve lift({{0.0f, 1.0f}, {end, 1.08f}}, engine::CurveInterpolation::Smooth);
    clip->SetCurve("Curtain", AnimatedProperty::LocalScaleX, lift);
    clip->SetCurve("Curtain", AnimatedProperty::LocalScaleY, lift);
    clip->SetCurve("Curtain", AnimatedProperty::Alpha, AnimationCurve({{0.0f, 1.0f}, {end, 0.0f}}));
    return clip;
}

// Flakes in the colour of the banks (leaves, snow, ash, moss) drifting down
// from the top edge, which the curtain covers first.
engine::ParticleSystem& Flakes(engine::GameObject& parent, float x, int layer, const Color& colour) {
    engine::GameObject& object = engine::GameObject::Create("Flakes", parent.transform());
    object.SetLayer(layer);
    object.transform().SetLocalPosition({x, 3.7f, 6.0f});
    object.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));  // emits downwards
    auto& flakes = object.AddComponent<engine::ParticleSystem>();
    flakes.emissionRate = 9.0f;
    flakes.startLifetime = 3.0f;
    flakes.startSpeed = 1.6f;
    flakes.startSize = 0.11f;
    flakes.startColor = colour;
    flakes.gravity = {0.0f, -0.8f, 0.0f};
    flakes.spreadAngle = 55.0f;
    flakes.maxParticles = 40;
    return flakes;
}

// The curtain's camera sees only the "UI" layer, draws over the interface,
// and looks at the flakes in front of it (the curtain is parked far from
// every scene's content).
void BuildFlakes(engine::GameObject& root, LoadingScreen& screen, const LandscapeLook& look) {
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    engine::GameObject& rig = engine::GameObject::Create("FlakeCamera", root.transform());
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.cullingMask = 1u << uiLayer;
    camera.clearFlags = engine::Camera::ClearFlags::DepthOnly;
    camera.drawsOverOverlay = true;
    camera.depth = 90.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 20.0f;
    for (float x = -7.0f; x <= 7.0f; x += 2.0f) {
        screen.m_particles.push_back(&Flakes(rig, x, uiLayer, FlakeColour(look)));
    }
}

}  // namespace

engine::Color FlakeColour(const LandscapeLook& look) {
    return Lighter(look.bank, 0.45f);
}

const LandscapeLook& LandscapeBeingLeft() {
    const engine::RenderSettings& sky = engine::RenderSettings::Current();
    for (LevelThemeType theme : kThemes) {
        if (sky.fog && LandscapeLookOf(theme).sky == sky.fogColor) {
            return LandscapeLookOf(theme);
        }
    }
    return LandscapeLookOf(LevelThemeType::Jungle);
}

void BuildLoadingCurtain(engine::GameObject& root) {
    BuildLoadingCurtain(root, LandscapeBeingLeft());
}

void BuildLoadingCurtain(engine::GameObject& root, const LandscapeLook& look) {
    uikit::Canvas(root, kCurtainSortOrder);
    engine::GameObject& curtain = uikit::Fill(root, "Curtain");
    curtain.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    BuildLandscape(curtain, look);

    auto& screen = root.AddComponent<LoadingScreen>();
    auto& animation = root.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    screen.m_animator = &animation;
    screen.m_appearClip = CloseClip();
    screen.m_disappearClip = OpenClip();
    screen.m_appearAudio.Initialize("CurtainSweep", 0.6f, 1.0f, false);
    animation.AddClip(screen.m_appearClip, screen.m_appearClip->name());
    animation.AddClip(screen.m_disappearClip, screen.m_disappearClip->name());
    BuildFlakes(root, screen, look);
}

}  // namespace content
