/*
 * Plays songs through a single source that outlives scene changes. PlayMusic and FadeOut only
 * start sequences: ChangeMusic fades the old song out, waits for the new clip, swaps it in and
 * fades it up, with FadeMusic doing both fades. Muting works on the source's mute flag and leaves
 * the volume to the fades.
 */
#include "game/audio/MusicPlayer.h"

#include <string>
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameClips.h"

void MusicPlayer::AwakeSingleton() {
    Source = GetComponent<engine::AudioSource>();
    if (!Source) {
        engine::Log::Warning("The music player '" + name() +
                             "' has no audio source; the game plays no music");
    }
    DontDestroyOnLoad(gameObject());
}

void MusicPlayer::PlayMusic(const AudioClipData& music) {
    if (Source) {
        StartSequence(ChangeMusic(music, Source->isPlaying() ? 1.0f : 0.0f));
    }
}

void MusicPlayer::FadeOut(float time) {
    if (Source) {
        StartSequence(FadeMusic(Source->volume, 0.0f, time));
    }
}

void MusicPlayer::SetMuted(bool mute) {
    if (Source) {
        Source->mute = mute;
    }
}

void MusicPlayer::SetTemporaryMuted(bool muted) {
    m_mutedTemporarily = muted;
    if (Source && (muted || !AudioManager::IsMusicMuted())) {
        Source->mute = muted;
    }
}

engine::Sequence MusicPlayer::ChangeMusic(AudioClipData music, float fade) {
    // A fade to 0 ends by stopping the source, so the old song does not run on unheard while the
    // new clip is awaited.
    co_await FadeMusic(Source->volume, 0.0f, fade);
    co_await GameClips::UntilSettled(music.Clip);
    Source->clip = GameClips::Find(music.Clip);
    if (Source->clip == nullptr) {
        co_return;  // said once by the clip library, or by the song's maker
    }
    Source->Play();
    // The frame tells a recording of the mix where the song begins.
    engine::Log::Info("Music: '" + music.Clip + "' starts at frame " +
                      std::to_string(engine::Time::frameCount()));
    co_await FadeMusic(0.0f, music.Volume, fade);
}

// Fades are never cancelled: two started close together both set the
// volume every frame until each ends.
engine::Sequence MusicPlayer::FadeMusic(float from, float to, float time) {
    float t = 0.0f;
    while (true) {
        // Tested before t is used, so the volume ends exactly on `to`: from 0 to 0.8 over one
        // second, at 0.4 seconds a frame, it goes 0, 0.32, 0.64, 0.8.
        if (t >= 1.0f) {
            Source->volume = to;
            if (to <= 0.0f) {
                Source->Stop();
            }
            co_return;
        }
        Source->volume = from + (to - from) * t;
        // A time of 0 makes t infinite, so the fade finishes on the next frame.
        t += time > 0.0f ? engine::Time::deltaTime() / time : engine::Mathf::Infinity;
        co_await engine::NextFrame();
    }
}
