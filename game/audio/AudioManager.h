#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/audio/AudioClipData.h"
#include "game/audio/AudioClipDataList.h"
#include "game/audio/PooledAudioSource.h"
#include "game/audio/SFX.h"

// The scene's short sounds through a pool of 2D sources, its ambient and music
// channels, and the two stored mutes. One in every map, tutorial and level
// scene; its pool lives and dies with the scene.
class AudioManager : public engine::SingletonBehaviour<AudioManager> {
public:
    // Raised after every change of the sound-effect mute.
    static inline engine::Event<> OnSFXMuteChanged;

    // The stored settings; false when never set.
    static bool IsSFXMuted();
    static bool IsMusicMuted();

    void Start() override;

    // The source now playing `data`, or nullptr: invalid data (warned), a
    // clip still being made (silent), a clip that will never be (said once).
    // Valid until the scene ends.
    engine::AudioSource* PlaySFX(const AudioClipData& data);
    // One entry of `list` at random; nothing for an empty list.
    engine::AudioSource* PlayRandomAudio(const AudioClipDataList& list);
    // Starts the ambient channel and fades it in over a second (once its clip is made).
    void PlayAmbient(const AudioClipData& data);
    void PlayMusic(const AudioClipData& data);
    // Fades `source` from `from` to `to` over `time` seconds of game time; never stops it.
    void FadeAudioSourceVolume(engine::AudioSource& source, float from, float to, float time);

    void SetSFXMuted(bool muted);
    void SetMusicMuted(bool muted);
    // Mutes every source but the music player's while `muted`; lifting it
    // never unmutes what the sound-effect setting keeps muted.
    void SetTemporaryMuted(bool muted);

    int PoolSize() const { return static_cast<int>(m_aSourcePool.size()); }
    const engine::AudioSource* AmbientSource() const { return m_ambientSource.Get(); }
    // Every valid record asked for, heard or not: what tests and tools count.
    int PlayedCount() const { return m_playedCount; }
    const std::string& LastPlayedClip() const { return m_lastPlayedClip; }

    ::SFX SFX;
    int m_sfxSourceCount = 10;

protected:
    void AwakeSingleton() override;

private:
    PooledAudioSource& CreatePooledSource();
    PooledAudioSource* FreeSource();
    bool ClipIsMissing(const AudioClipData& data);
    engine::Sequence StartAmbient(AudioClipData data);
    engine::Sequence Fade(engine::Ref<engine::AudioSource> source, float from, float to, float time);

    engine::Ref<engine::AudioSource> m_ambientSource;
    engine::Ref<engine::AudioSource> m_musicSource;
    std::vector<engine::Ref<PooledAudioSource>> m_aSourcePool;
    bool m_mutedTemporarily = false;
    std::set<std::string, std::less<>> m_reportedMissing;
    int m_playedCount = 0;
    std::string m_lastPlayedClip;
};
