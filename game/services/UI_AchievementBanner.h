#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The small card that slides down from the top of the screen when the local
// achievement service unlocks an achievement for the first time, stays a
// moment and slides back up. Unlocks that come while one shows wait their
// turn. It moves in real time, so it also plays over a paused game, and it
// takes no taps. Content builds its look; it lives on the surviving start-up
// objects.
class UI_AchievementBanner : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.35f;  // real time, each way
    static constexpr float kHoldSeconds = 2.5f;    // real time, fully shown

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Queues the achievement's card; an id without a title shows the id.
    void Announce(const std::string& id);
    bool IsShowing() const { return m_showing; }
    // Seconds of real time since the card now showing began to slide in.
    float ShownFor() const { return m_elapsed; }

    // Scene data: the card (its anchored y places it), the title's text, the
    // card's y when shown and when hidden above the screen, and the title
    // shown for each platform id.
    engine::Ref<engine::RectTransform> m_card;
    engine::Ref<engine::Text> m_title;
    float m_shownY = 0.0f;
    float m_hiddenY = 0.0f;
    std::map<std::string, std::string> m_titles;

private:
    void ShowNext();
    // 0 hidden .. 1 shown, for the time the card has been up.
    float Lowered() const;
    void PlaceCard(float lowered);

    std::deque<std::string> m_waiting;
    bool m_showing = false;
    float m_elapsed = 0.0f;
    engine::EventToken m_subscription = 0;
};
