/*
 * Shows achievement cards one at a time. Service events become cards in a queue, and Update slides
 * the front one in, holds it and slides it out before starting the next. m_showing tells whether a
 * card is up and m_elapsed for how long; Queue starts a card only when none is up, otherwise it
 * waits for Update.
 */
#include "game/services/UI_AchievementBanner.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/services/LocalAchievements.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kUpSeconds = 2.0f * UI_AchievementBanner::kSlideSeconds + UI_AchievementBanner::kHoldSeconds;

}  // namespace

void UI_AchievementBanner::OnEnable() {
    m_unlockedSubscription =
        engine::LocalAchievements::OnUnlocked.Subscribe([this](const std::string& id) { Announce(id); });
    m_screenSubscription = engine::LocalAchievements::OnScreenShown.Subscribe(
        [this](const std::map<std::string, double>& progress) { Summarize(progress); });
    // A card that was up when the component was disabled keeps its place and its elapsed time, and
    // goes on from there.
    if (!m_showing) {
        PlaceCard(0.0f);
    }
}

void UI_AchievementBanner::OnDisable() {
    // The handlers capture this, so they must be gone before the component is. Events raised while
    // it is disabled are not queued.
    engine::LocalAchievements::OnUnlocked.Unsubscribe(m_unlockedSubscription);
    engine::LocalAchievements::OnScreenShown.Unsubscribe(m_screenSubscription);
}

void UI_AchievementBanner::Announce(const std::string& id) {
    const auto titled = m_titles.find(id);
    // An id without a title is shown as it stands.
    Queue({m_unlockedCaption, titled != m_titles.end() ? titled->second : id});
}

void UI_AchievementBanner::Summarize(const std::map<std::string, double>& progress) {
    size_t unlocked = 0;
    // Walks the titled achievements, not the reported ones, so an id unknown here cannot push the
    // count above the total.
    for (const auto& [id, title] : m_titles) {
        const auto kept = progress.find(id);
        unlocked += kept != progress.end() && kept->second >= engine::LocalAchievements::kUnlocked ? 1 : 0;
    }
    Queue({m_summaryCaption,
           std::to_string(unlocked) + " of " + std::to_string(m_titles.size()) + " unlocked"});
}

void UI_AchievementBanner::Queue(Card card) {
    m_waiting.push_back(std::move(card));
    if (!m_showing) {
        ShowNext();
    }
}

void UI_AchievementBanner::Update() {
    if (!m_showing) {
        return;
    }
    // Unscaled time keeps the card moving while the time scale is 0.
    m_elapsed += engine::Time::unscaledDeltaTime();
    if (m_elapsed >= kUpSeconds) {
        // Cleared before PlaceCard, which switches the card object on or off by this flag.
        // ShowNext sets it again if another card waits.
        m_showing = false;
        PlaceCard(0.0f);
        ShowNext();
        return;
    }
    PlaceCard(Lowered());
}

void UI_AchievementBanner::ShowNext() {
    if (m_waiting.empty()) {
        return;
    }
    if (m_caption) {
        m_caption->SetText(m_waiting.front().caption);
    }
    if (m_title) {
        m_title->SetText(m_waiting.front().title);
    }
    m_waiting.pop_front();
    m_showing = true;
    m_elapsed = 0.0f;
    PlaceCard(0.0f);
}

float UI_AchievementBanner::Lowered() const {
    // One ramp rises from the start and the other falls towards the end; the smaller one counts.
    // Halfway through the first slide, in is 0.5 and out is above 1, so the card is half lowered;
    // during the hold both are at least 1 and clamp to 1.
    const float in = m_elapsed / kSlideSeconds;
    const float out = (kUpSeconds - m_elapsed) / kSlideSeconds;
    return engine::Mathf::SmoothStep(0.0f, 1.0f, engine::Mathf::Clamp01(std::min(in, out)));
}

// Hidden, the card is also switched off, so it costs nothing to draw.
void UI_AchievementBanner::PlaceCard(float lowered) {
    if (!m_card) {
        return;
    }
    m_card->anchoredPosition.y = engine::Mathf::Lerp(m_hiddenY, m_shownY, lowered);
    m_card->gameObject().SetActive(m_showing);
}
