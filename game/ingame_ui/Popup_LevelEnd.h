#pragma once

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "game/audio/SFX.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "game/ui/Popup.h"
#include "game/ui/UI_StarDisplay.h"

// The level's end popup: the run's time, the previous best or a new record,
// the stars and the level's leaderboards, with the ways back to the map or
// into the level again. The level run notes the previous best through Setup
// before the finished run is saved; the in-level UI opens it a moment later.
// Everything it shows is told in one timed sequence (game time):
//
//   0      the time counts up from 0:00.00, easing in and out, for 1 s
//   +0.7   the previous best, or "NEW HIGHSCORE!"
//   +0.6   three unlit stars appear 0.2 s apart; 0.4 s later each star the
//          run earned lights up, 0.2 s apart
//   +1     the leaderboards scroll to the player's row
class Popup_LevelEnd : public Popup {
public:
    static constexpr float kCountUpSeconds = 1.0f;
    static constexpr float kBestTextDelay = 0.7f;
    static constexpr float kStarsDelay = 0.6f;
    static constexpr float kStarDelay = 0.2f;
    static constexpr float kSnapDelay = 1.0f;
    static constexpr const char* kNewHighscore = "NEW HIGHSCORE!";

    void Start() override;

    // Keeps the level's stored best before the finished run replaces it.
    void Setup();
    void Open() override;
    // Buttons.
    void Confirm();
    void Restart();

    // Seconds; negative when the level had no best, 0 before Setup.
    float previousBest() const { return m_previousBest; }

    // Scene data.
    engine::Ref<engine::Text> m_textActiveTime;
    engine::Ref<engine::Text> m_textBestTime;
    engine::Ref<UI_StarDisplay> m_starDisplay;        // found among the descendants at start
    engine::Ref<UI_LeaderboardMaster> m_leaderboard;  // found among the descendants at start
    engine::Ref<engine::Animation> m_levelEndAnimator;

private:
    engine::Sequence LevelEndFlow();
    engine::Sequence StarSequence();
    void ShowRunTime(float seconds);
    void ShowBestText(float runTime);
    bool IsRecord(float runTime) const;
    static engine::AudioSource* PlaySound(AudioClipData SFX::*sound);

    float m_previousBest = 0.0f;
};
