/*
 * Builds a row of three stars for a level's result and hands back the UI_StarDisplay that refers
 * to them. Each star stacks a spark burst, an unearned face, an earned face and a limit text
 * inside one content object, then stores them in the fields of its UI_Star. Both faces are created
 * visible, and the burst waits at zero alpha until something plays its animation, so the state
 * shown is up to the game's components.
 */
#include "content/ui/StarDisplay.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_Star.h"
#include "game/ui/UI_StarDisplay.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;

constexpr Vector2 kStar{136.0f, 150.0f};
constexpr float kStarGlyph = 76.0f;
constexpr float kBurstSeconds = 0.5f;

using Clip = std::shared_ptr<const engine::AnimationClip>;

// Sparks flying out of a star as it lights up, then gone.
const Clip& StarBurst() {
    // Built on the first call and shared by every star's burst afterwards, so the clip must stay
    // unchanged once made.
    static const Clip clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("StarBurst");
        uimotion::ScaleXY(*made, "", AnimationCurve({{0.0f, 0.5f}, {kBurstSeconds, 1.6f}}));
        made->SetCurve("", AnimatedProperty::Alpha,
                       AnimationCurve({{0.0f, 0.0f}, {0.06f, 1.0f}, {kBurstSeconds, 0.0f}}));
        return made;
    }();
    return clip;
}

// A star glyph over a larger one in its rim colour, which reads as an outline.
GameObject& StarFace(GameObject& parent, const char* name, const engine::Color& face,
                     const engine::Color& rim) {
    // The box is 136 by 92 units and hangs from the parent's top edge. The rim glyph is 12 units
    // larger than the face, so 6 units of it show on each side.
    GameObject& star =
        uikit::Element(parent, name, {0.5f, 1.0f}, Vector2::zero, {kStar.x, kStarGlyph + 16.0f});
    uikit::Icon(star, "Rim", uilook::icon::Star, kStarGlyph + 12.0f, rim);
    uikit::Icon(star, "Face", uilook::icon::Star, kStarGlyph, face);
    return star;
}

engine::Animation& Burst(GameObject& parent) {
    // Centred on the star's glyph (the top kStarGlyph + 16 of the star).
    const float centre = (kStarGlyph + 16.0f) * 0.5f;
    // Place uses the anchor as pivot too, so the position sets the burst's top edge. The glyph's
    // centre is 46 below the top and the burst is 136 high: 68 - 46 = 22 above the top puts both
    // centres together.
    GameObject& burst =
        uikit::Element(parent, "Burst", {0.5f, 1.0f}, {0.0f, kStar.x * 0.5f - centre}, {kStar.x, kStar.x});
    burst.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    constexpr int kSparks = 8;
    for (int i = 0; i < kSparks; ++i) {
        // Eight sparks lie 45 degrees apart on a circle of radius 48, the first straight to the
        // right.
        const float angle = 6.2831853f * static_cast<float>(i) / kSparks;
        engine::Text& spark = uikit::Icon(burst, "Spark", uilook::icon::Star, 20.0f, colour::Gold);
        uikit::Place(spark.gameObject(), {0.5f, 0.5f}, {std::cos(angle) * 48.0f, std::sin(angle) * 48.0f},
                     {20.0f, 20.0f});
    }
    auto& animation = burst.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    animation.SetClip(StarBurst());
    return animation;
}

UI_Star& Star(GameObject& parent, int index) {
    // Index 0, 1 and 2 give x of -144, 0 and 144, so the middle star sits on the display's centre.
    const float x = (static_cast<float>(index) - 1.0f) * (kStar.x + 8.0f);
    GameObject& object =
        uikit::Element(parent, "Star" + std::to_string(index + 1), {0.5f, 0.5f}, {x, 0.0f}, kStar);
    auto& star = object.AddComponent<UI_Star>();
    GameObject& content = uikit::Fill(object, "Content");
    star.m_achievedParticle = &Burst(content);
    star.m_starUnachieved = &StarFace(content, "Unachieved", colour::StarUnearned, uilook::Hex(0xA9B5B9));
    star.m_starAchieved = &StarFace(content, "Achieved", colour::Gold, colour::GoldRim);
    star.m_textScore = &uikit::Label(content, "Limit", "", uikit::TextStyle::Number, {0.5f, 0.0f},
                                     Vector2::zero, {kStar.x, 44.0f});
    star.m_textScore->fontSize = 26.0f;
    star.m_achievedTextColor = colour::PanelText;
    star.m_unachievedTextColor = colour::PanelTextSoft;
    star.m_content = &content;
    return star;
}

}  // namespace

UI_StarDisplay& StarDisplay(GameObject& parent, const Vector2& position, float width) {
    // The width sizes the container alone; the stars keep their spacing and span 424 units
    // whatever is passed.
    GameObject& display = uikit::Element(parent, "StarDisplay", {0.5f, 1.0f}, position, {width, kStar.y});
    auto& stars = display.AddComponent<UI_StarDisplay>();
    stars.m_star01 = &Star(display, 0);
    stars.m_star02 = &Star(display, 1);
    stars.m_star03 = &Star(display, 2);
    return stars;
}

}  // namespace content
