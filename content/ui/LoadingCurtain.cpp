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
constexpr float kRollDownSeconds = 0.45f;
constexpr float kFadeInSeconds = 0.2f;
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

// Sky, three rounded hills on the horizon, the water with a line of foam.
void BuildLandscape(engine::GameObject& curtain, const LandscapeLook& look) {
    Band(curtain, "Sky", 1.0f, look.sky);
    Band(curtain, "Haze", 0.62f, Lighter(look.sky, 0.25f));
    const float waterTop = kWaterHeight * uilook::size::Reference.y;
    struct Hill {
        float x, width, height, shade;
    };
    for (const Hill& hill : {Hill{-520.0f, 900.0f, 420.0f, 0.18f}, Hill{420.0f, 1100.0f, 360.0f, 0.1f},
                             Hill{-60.0f, 900.0f, 300.0f, 0.0f}}) {
        Shape(curtain, "Hill", {0.5f, 0.0f}, {hill.x, waterTop - hill.height * 0.5f},
              {hill.width, hill.height}, Lighter(look.bank, hill.shade), hill.height * 0.5f);
    }
    Band(curtain, "Water", kWaterHeight, look.water);
    Shape(curtain, "Foam", {0.5f, 0.0f}, {0.0f, waterTop - 6.0f}, {4000.0f, 12.0f},
          Lighter(look.water, 0.55f), 6.0f);
    uikit::Label(curtain, "Title", "Loading\u2026", uikit::TextStyle::OnRiver, {0.5f, 0.5f}, {0.0f, 40.0f},
                 {600.0f, 80.0f})
        .fontSize = uilook::size::HeadingText;
}

LoadingScreen::Clip CloseClip() {
    auto clip = std::make_shared<engine::AnimationClip>("CurtainClose");
    clip->SetCurve(
        "Curtain", AnimatedProperty::LocalScaleY,
        AnimationCurve({{0.0f, 0.0f}, {kRollDownSeconds, 1.0f}}, engine::CurveInterpolation::Smooth));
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

engine::ParticleSystem& Spray(engine::GameObject& parent, float x, int layer) {
    engine::GameObject& object = engine::GameObject::Create("Spray", parent.transform());
    object.SetLayer(layer);
    object.transform().SetLocalPosition({x, -2.7f, 6.0f});
    auto& spray = object.AddComponent<engine::ParticleSystem>();
    spray.emissionRate = 45.0f;
    spray.startLifetime = 0.9f;
    spray.startSpeed = 2.6f;
    spray.startSize = 0.14f;
    spray.startColor = {1.0f, 1.0f, 1.0f, 0.85f};
    spray.gravity = {0.0f, -4.0f, 0.0f};
    spray.spreadAngle = 30.0f;
    spray.maxParticles = 80;
    return spray;
}

// The curtain's camera sees only the "UI" layer, draws over the interface,
// and looks at the spray in front of it (the curtain is parked far from
// every scene's content).
void BuildSpray(engine::GameObject& root, LoadingScreen& screen) {
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    engine::GameObject& rig = engine::GameObject::Create("SprayCamera", root.transform());
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.cullingMask = 1u << uiLayer;
    camera.clearFlags = engine::Camera::ClearFlags::DepthOnly;
    camera.drawsOverOverlay = true;
    camera.depth = 90.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 20.0f;
    for (float x : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) {
        screen.m_particles.push_back(&Spray(rig, x, uiLayer));
    }
}

}  // namespace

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
    engine::RectTransform::Of(curtain).pivot = {0.5f, 1.0f};
    curtain.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    BuildLandscape(curtain, look);

    auto& screen = root.AddComponent<LoadingScreen>();
    auto& animation = root.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    screen.m_animator = &animation;
    screen.m_appearClip = CloseClip();
    screen.m_disappearClip = OpenClip();
    animation.AddClip(screen.m_appearClip, screen.m_appearClip->name());
    animation.AddClip(screen.m_disappearClip, screen.m_disappearClip->name());
    BuildSpray(root, screen);
}

}  // namespace content
