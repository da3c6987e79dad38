#pragma once

#include "game/audio/AudioClipData.h"

// The game's fixed interface and event sounds, held by the audio manager.
struct SFX {
    AudioClipData LevelFinish;
    AudioClipData UnachievedStarAppear;
    AudioClipData AchievedStarAppear;
    AudioClipData ScoreScroll;
    AudioClipData GameStart;
    AudioClipData UnlockLevel;
    AudioClipData CoinCollect;
    AudioClipData Boost;
    AudioClipData WhooshIn;
    AudioClipData WhooshOut;
    AudioClipData HiddenObjectFound;
    AudioClipData Error;
};
