/*
 * Plays short sounds through a pool of reusable sources and runs two looping channels, one for
 * ambience and one for music. A sound request passes from the validity check through the clip
 * lookup to a free pooled source, and the pool grows when none is free. Ambience and volume fades
 * run as sequences over several frames, so they test that their source still exists after waiting.
 * The two mutes live in the save data, and Start copies them onto the sources once the pool is
 * filled.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/audio/AudioRandom.h"
#include "game/audio/GameClips.h"
#include "game/audio/MusicPlayer.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

AudioSource& AddChannel(GameObject& owner, const char* name) {
    GameObject& channel = GameObject::Create(name, owner.transform());
    AudioSource& source = channel.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    return source;
}

}  // namespace

bool AudioManager::IsSFXMuted() {
    return Quill::Save::GetBool(SaveKeys::AudioSFXMuted);
}

bool AudioManager::IsMusicMuted() {
    return Quill::Save::GetBool(SaveKeys::AudioMusicMuted);
}

void AudioManager::AwakeSingleton() {
    m_ambientSource = AddChannel(gameObject(), "AmbientSource");
    m_musicSource = AddChannel(gameObject(), "MusicSource");
}

void AudioManager::Start() {
    for (int i = 0; i < m_sfxSourceCount; ++i) {
        CreatePooledSource();
    }
    // Passing the stored values back in brings the pool, the channels and the music player in line
    // with them. It also saves them again and raises OnSFXMuteChanged.
    SetSFXMuted(IsSFXMuted());
    SetMusicMuted(IsMusicMuted());
}

PooledAudioSource& AudioManager::CreatePooledSource() {
    GameObject& object = GameObject::Create("SFXSource");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    // A source added in the middle of play must pick up the stored mute itself, since SetSFXMuted
    // reaches only the sources already in the pool.
    source.mute = IsSFXMuted();
    PooledAudioSource& pooled = object.AddComponent<PooledAudioSource>();
    m_aSourcePool.emplace_back(pooled);
    return pooled;
}

// The last free source in pool order, as sources freed early are found first.
PooledAudioSource* AudioManager::FreeSource() {
    for (auto it = m_aSourcePool.rbegin(); it != m_aSourcePool.rend(); ++it) {
        if (*it && !(*it)->InUse) {
            return it->Get();
        }
    }
    return nullptr;
}

AudioSource* AudioManager::PlaySFX(const AudioClipData& data) {
    if (!data.IsValid()) {
        engine::Log::Warning("AudioClipData is null!");
        return nullptr;
    }
    // Count and name are set before the clip lookup, so a request that stays silent for want of a
    // clip still shows in both.
    ++m_playedCount;
    m_lastPlayedClip = data.Clip;
    if (ClipIsMissing(data)) {
        return nullptr;
    }
    PooledAudioSource* pooled = FreeSource();
    if (pooled == nullptr) {
        engine::Log::Warning(
            "Creating new Audio Source. There are a lot of simultaneous SFX playing, consider optimizing.");
        pooled = &CreatePooledSource();
    }
    AudioSource& source = *pooled->ASource;
    // Not null here, because ClipIsMissing has just found the clip; the call to length() below
    // relies on that.
    source.clip = GameClips::Find(data.Clip);
    // Each setting is written on every play, because a reused source still carries those of its
    // last sound.
    source.pitch = data.Pitch;
    source.volume = data.Volume;
    source.loop = data.Loop;
    source.spatialBlend = 0.0f;
    source.Play();
    pooled->OnPlay(source.clip->length());
    return &source;
}

// A clip still being made is silently skipped; one that will never be is
// said once per scene, not at every stroke.
bool AudioManager::ClipIsMissing(const AudioClipData& data) {
    if (GameClips::Find(data.Clip) != nullptr) {
        return false;
    }
    // insert().second is true only for a name not yet in the set, so a second request for the same
    // failed clip logs nothing. IsPending is tested first, so a clip still being made is not
    // recorded and can be reported later if it fails.
    if (!GameClips::IsPending(data.Clip) && m_reportedMissing.insert(data.Clip).second) {
        engine::Log::Error("Trying to play null audio clip!");
    }
    return true;
}

AudioSource* AudioManager::PlayRandomAudio(const AudioClipDataList& list) {
    if (list.AudioClips.empty()) {
        return nullptr;
    }
    // An entry without a clip can be drawn here, and PlaySFX then warns and returns nullptr.
    // Unlike in GetRandomClip, one such entry does not block the others.
    return PlaySFX(
        list.AudioClips[static_cast<size_t>(AudioRandom::Index(static_cast<int>(list.AudioClips.size())))]);
}

void AudioManager::PlayAmbient(const AudioClipData& data) {
    StartSequence(StartAmbient(data));
}

// The record is taken by value because the sequence outlives the call, and a reference could
// dangle across the wait.
engine::Sequence AudioManager::StartAmbient(AudioClipData data) {
    co_await GameClips::UntilSettled(data.Clip);
    if (!m_ambientSource) {
        co_return;
    }
    // Silenced before Play, so that the sound cannot start at the channel's previous volume ahead
    // of the fade.
    m_ambientSource->volume = 0.0f;
    m_ambientSource->clip = GameClips::Find(data.Clip);
    m_ambientSource->Play();
    FadeAudioSourceVolume(*m_ambientSource, 0.0f, data.Volume, 1.0f);
}

void AudioManager::PlayMusic(const AudioClipData& data) {
    if (!m_musicSource) {
        return;
    }
    m_musicSource->clip = GameClips::Find(data.Clip);
    m_musicSource->volume = data.Volume;
    m_musicSource->Play();
}

void AudioManager::FadeAudioSourceVolume(AudioSource& source, float from, float to, float time) {
    StartSequence(Fade(source, from, to, time));
}

// Holds a Ref, not a plain reference, so that a source destroyed during the fade ends it instead
// of being written to.
engine::Sequence AudioManager::Fade(engine::Ref<AudioSource> source, float from, float to, float time) {
    float t = 0.0f;
    while (t <= 1.0f) {
        if (!source) {
            co_return;
        }
        source->volume = from + (to - from) * engine::Mathf::Clamp01(t);
        // A time of 0 or less adds infinity: the source has the volume `from` for one frame and
        // gets `to` in the next.
        t += time > 0.0f ? engine::Time::deltaTime() / time : engine::Mathf::Infinity;
        co_await engine::NextFrame();
    }
    // The steps seldom land on 1 exactly, so the target is set here. With steps of 0.3, t goes 0,
    // 0.3, 0.6, 0.9 and then 1.2, which leaves the loop at nine tenths of the way.
    if (source) {
        source->volume = to;
    }
}

void AudioManager::SetSFXMuted(bool muted) {
    for (const engine::Ref<PooledAudioSource>& pooled : m_aSourcePool) {
        if (pooled && pooled->ASource) {
            pooled->ASource->mute = muted;
        }
    }
    if (m_ambientSource) {
        m_ambientSource->mute = muted;
    }
    if (!Quill::Save::SetBool(SaveKeys::AudioSFXMuted, muted)) {
        engine::Log::Warning("Couldn't store the sound effect mute");
    }
    // Raised after the save, because a listener such as Audio_RiverSource reads the new state back
    // through IsSFXMuted.
    OnSFXMuteChanged.Raise();
}

void AudioManager::SetMusicMuted(bool muted) {
    if (m_musicSource) {
        m_musicSource->mute = muted;
    }
    if (MusicPlayer* music = MusicPlayer::Instance()) {
        music->SetMuted(muted);
    }
    if (!Quill::Save::SetBool(SaveKeys::AudioMusicMuted, muted)) {
        engine::Log::Warning("Couldn't store the music mute");
    }
}

void AudioManager::SetTemporaryMuted(bool muted) {
    MusicPlayer* music = MusicPlayer::Instance();
    if (music != nullptr) {
        music->SetTemporaryMuted(muted);
    }
    m_mutedTemporarily = muted;
    // With sound effects muted in the settings, lifting ends here, before the loop below could
    // unmute their sources.
    if (!muted && IsSFXMuted()) {
        return;
    }
    const AudioSource* musicSource = music != nullptr ? music->Source.Get() : nullptr;
    for (AudioSource* source : engine::Object::FindObjectsOfType<AudioSource>(true)) {
        // The music player has already set its own source by the music setting, so the loop must
        // not overwrite it.
        if (source != musicSource) {
            source->mute = muted;
        }
    }
}
