#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/Advertising.h"

namespace engine {

class Text;

// The local service's house ad, drawn with the engine's UI over everything
// else: a dark full-screen panel with "Advertisement", a countdown of
// kSeconds of real time (it runs on while the game is paused) and a close
// button. The panel takes every press, so nothing below it is touched. The
// ad ends Finished when the countdown runs out, Skipped when it is closed
// before; an ad that cannot play draws nothing and ends Failed in its first
// frame. It survives scene changes, and brings its own event system when
// the scene has none. It reports once, then destroys its object.
class LocalAdScreen : public Behaviour {
public:
    static constexpr float kSeconds = 5.0f;
    static constexpr int kSortOrder = 1000;  // above every canvas of the game

    // A new ad object: one that plays, or one that fails.
    static LocalAdScreen& Play(Advertising::Ended ended);
    static LocalAdScreen& Fail(Advertising::Ended ended);

    void Update() override;

    // The close button: ends the ad, Skipped unless the countdown has run out.
    void Close();
    // Real seconds until the ad has finished.
    float SecondsLeft() const { return m_secondsLeft; }

private:
    static LocalAdScreen& Create(bool plays, Advertising::Ended ended);
    void Build();
    void ShowCountdown();
    void End(Advertising::Result result);

    bool m_plays = true;
    float m_secondsLeft = kSeconds;
    Advertising::Ended m_ended;
    Ref<Text> m_countdown;
};

}  // namespace engine
