#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/audio/AudioClipData.h"
#include "game/audio/SFX.h"

// The game's short sounds and the sound-effect mute. Sounds are accepted and
// counted but not heard until the engine can play audio; the mute setting is
// complete, so components with their own sounds already follow it.
class AudioManager : public engine::SingletonBehaviour<AudioManager> {
public:
    // Raised after every change of the sound-effect mute.
    static inline engine::Event<> OnSFXMuteChanged;

    // The stored setting; false when it was never set.
    static bool IsSFXMuted();
    // Sets `muted` to the sound-effect mute now and on every change, until
    // the returned token is unsubscribed from OnSFXMuteChanged; `muted` must
    // outlive the subscription.
    static engine::EventToken FollowSFXMute(bool& muted);

    void SetSFXMuted(bool muted);
    void PlaySFX(const AudioClipData& data);

    int PlayedCount() const { return m_playedCount; }
    const std::string& LastPlayedClip() const { return m_lastPlayedClip; }

    ::SFX SFX;

private:
    int m_playedCount = 0;
    std::string m_lastPlayedClip;
};
