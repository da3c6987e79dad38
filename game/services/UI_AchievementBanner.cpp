#include "game/services/UI_AchievementBanner.h"

#include <algorithm>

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
    m_subscription =
        engine::LocalAchievements::OnUnlocked.Subscribe([this](const std::string& id) { Announce(id); });
    if (!m_showing) {
        PlaceCard(0.0f);
    }
}

void UI_AchievementBanner::OnDisable() {
    engine::LocalAchievements::OnUnlocked.Unsubscribe(m_subscription);
}

void UI_AchievementBanner::Announce(const std::string& id) {
    const auto titled = m_titles.find(id);
    m_waiting.push_back(titled != m_titles.end() ? titled->second : id);
    if (!m_showing) {
        ShowNext();
    }
}

void UI_AchievementBanner::Update() {
    if (!m_showing) {
        return;
    }
    m_elapsed += engine::Time::unscaledDeltaTime();
    if (m_elapsed >= kUpSeconds) {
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
    if (m_title) {
        m_title->SetText(m_waiting.front());
    }
    m_waiting.pop_front();
    m_showing = true;
    m_elapsed = 0.0f;
    PlaceCard(0.0f);
}

float UI_AchievementBanner::Lowered() const {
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
