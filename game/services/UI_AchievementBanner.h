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
// moment and slides back up; the local achievements screen shows on it too,
// as how many of the game's achievements are unlocked. Cards that come while
// one shows wait their turn. It moves in real time, so it also plays over a paused game, and it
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
    // Queues the card of how many of m_titles' achievements `progress` has
    // unlocked (percent by id).
    void Summarize(const std::map<std::string, double>& progress);
    bool IsShowing() const { return m_showing; }
    // Seconds of real time since the card now showing began to slide in.
    float ShownFor() const { return m_elapsed; }

    // Scene data: the card (its anchored y places it), its caption and
    // title, the card's y when shown and when hidden above the screen, the
    // captions of an unlock and of the summary, and the title shown for
    // each platform id.
    engine::Ref<engine::RectTransform> m_card;
    engine::Ref<engine::Text> m_caption;
    engine::Ref<engine::Text> m_title;
    float m_shownY = 0.0f;
    float m_hiddenY = 0.0f;
    std::string m_unlockedCaption;
    std::string m_summaryCaption;
    std::map<std::string, std::string> m_titles;

private:
    struct Card {
        std::string caption;
        std::string title;
    };

    void Queue(Card card);
    void ShowNext();
    // 0 hidden .. 1 shown, for the time the card has been up.
    float Lowered() const;
    void PlaceCard(float lowered);

    std::deque<Card> m_waiting;
    bool m_showing = false;
    float m_elapsed = 0.0f;
    engine::EventToken m_unlockedSubscription = 0;
    engine::EventToken m_screenSubscription = 0;
};
