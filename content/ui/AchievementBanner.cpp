/*
 * Builds the achievement banner in code and keeps a single one alive across scenes.
 * MakeAchievementBanner stops if a banner exists; otherwise it fills an inactive object through
 * BuildAchievementBanner, marks it to survive scene changes and only then switches it on. The
 * builder lays out the card, trophy and words, and hands UI_AchievementBanner the references,
 * texts and heights it works with.
 */
#include "content/ui/AchievementBanner.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementIDs.h"
#include "game/services/UI_AchievementBanner.h"

namespace content {

namespace {

namespace colour = uilook::colour;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kCard{560.0f, 112.0f};
constexpr float kDisc = 80.0f;

// The titles the player reads, by achievement.
void NameAchievements(UI_AchievementBanner& banner) {
    using ID = AchievementIDs::ID;
    const std::pair<ID, const char*> titles[] = {
        {ID::Friendly, "Friendly"},
        {ID::Celebrity, "Celebrity"},
        {ID::GettingStarted, "Getting Started"},
        {ID::JungleFever, "Jungle Fever"},
        {ID::FrostBites, "Frost Bites"},
        {ID::RockyRoads, "Rocky Roads"},
        {ID::PlayWithBobbin, "Play with Bobbin"},
        {ID::Shantyman, "Shantyman"},
    };
    // The titles are keyed by the platform's ID, not by the enum, so an achievement without a row
    // above gets no entry in m_titles.
    for (const auto& [id, title] : titles) {
        banner.m_titles[AchievementIDs::GetPlatformSpecificID(id)] = title;
    }
}

// The image ignores taps, so the banner's card and disc do not block the controls under them.
engine::Image& Face(GameObject& object, const engine::Color& colour, float radius) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

void BuildTrophy(GameObject& card) {
    // The inset is (112 - 80) / 2 = 16, so the disc has the same gap on the left as above and
    // below.
    GameObject& disc =
        uikit::Element(card, "Trophy", {0.0f, 0.5f}, {(kCard.y - kDisc) * 0.5f, 0.0f}, {kDisc, kDisc});
    Face(disc, colour::GoldRim, kDisc * 0.5f);
    GameObject& inner =
        uikit::Element(disc, "Face", {0.5f, 0.5f}, Vector2::zero, {kDisc - 10.0f, kDisc - 10.0f});
    Face(inner, colour::Gold, (kDisc - 10.0f) * 0.5f);
    uikit::Icon(disc, "Icon", uilook::icon::Trophy, kDisc * 0.5f, colour::ButtonText);
}

void BuildWords(GameObject& card, UI_AchievementBanner& banner) {
    // The trophy takes a square as wide as the card is high, so the words start at 112 + 4 = 116
    // and stop a margin short of the right edge.
    const float left = kCard.y + 4.0f;
    const Vector2 line{kCard.x - left - uilook::size::Margin, 40.0f};
    engine::Text& caption =
        uikit::Label(card, "Caption", "", uikit::TextStyle::Body, {0.0f, 0.5f}, {left, 20.0f}, line);
    caption.fontSize = 24.0f;
    caption.color = colour::PanelTextSoft;
    caption.alignment = engine::TextAlignment::MiddleLeft;
    engine::Text& title =
        uikit::Label(card, "Title", "", uikit::TextStyle::Heading, {0.0f, 0.5f}, {left, -18.0f}, line);
    title.fontSize = 34.0f;
    title.alignment = engine::TextAlignment::MiddleLeft;
    banner.m_caption = caption;
    banner.m_title = title;
    banner.m_unlockedCaption = "Achievement unlocked";
    banner.m_summaryCaption = "Your achievements";
}

}  // namespace

void BuildAchievementBanner(GameObject& root) {
    uikit::Canvas(root, kAchievementBannerSortOrder);
    GameObject& card = uikit::Element(root, "Card", {0.5f, 1.0f}, Vector2::zero, kCard);
    engine::Image& face = Face(card, colour::Panel, kCard.y * 0.5f);
    face.shadowColor = colour::Shadow;
    face.shadowOffset = {0.0f, -8.0f};
    face.shadowSoftness = 28.0f;
    BuildTrophy(card);
    auto& banner = root.AddComponent<UI_AchievementBanner>();
    banner.m_card = engine::RectTransform::Of(card);
    BuildWords(card, banner);
    banner.m_shownY = -uilook::size::Margin;
    // Heights count up from the screen's top edge, so this is 112 + 2 * 28 = 168. The card's lower
    // edge then rests 56 above the screen, which leaves room for a shadow dropped by 8 and
    // softened by 28.
    banner.m_hiddenY = kCard.y + 2.0f * face.shadowSoftness;  // shadow and all above the screen
    NameAchievements(banner);
}

// Built inactive, so the banner wakes with its card set and hides it.
void MakeAchievementBanner() {
    if (engine::Object::FindObjectOfType<UI_AchievementBanner>() != nullptr) {
        return;
    }
    GameObject& banner = GameObject::Create("AchievementBanner");
    banner.SetActive(false);
    BuildAchievementBanner(banner);
    engine::Object::DontDestroyOnLoad(banner);
    banner.SetActive(true);
}

}  // namespace content
