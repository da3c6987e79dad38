#include "game/audio/AudioManager.h"

#include "engine/core/Log.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

bool AudioManager::IsSFXMuted() {
    return Quill::Save::GetBool(SaveKeys::AudioSFXMuted);
}

engine::EventToken AudioManager::FollowSFXMute(bool& muted) {
    muted = IsSFXMuted();
    return OnSFXMuteChanged.Subscribe([&muted] { muted = IsSFXMuted(); });
}

void AudioManager::SetSFXMuted(bool muted) {
    if (!Quill::Save::SetBool(SaveKeys::AudioSFXMuted, muted)) {
        engine::Log::Warning("Couldn't store the sound effect mute");
    }
    OnSFXMuteChanged.Raise();
}

void AudioManager::PlaySFX(const AudioClipData& data) {
    if (!data.IsValid()) {
        engine::Log::Warning("AudioClipData is null!");
        return;
    }
    ++m_playedCount;
    m_lastPlayedClip = data.Clip;
}
