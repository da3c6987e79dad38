#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/audio/AudioClipData.h"

// The game's one music source, on an object that survives scene changes, so
// a song fades across a change instead of restarting. The first scene that
// holds one keeps it for the life of the process; later copies remove
// themselves.
class MusicPlayer : public engine::SingletonBehaviour<MusicPlayer> {
public:
    // Changes to `music`: the song playing fades out over a second, then the
    // new one fades in over a second; in silence it starts at once. A song
    // still being made starts when it is.
    void PlayMusic(const AudioClipData& music);
    // Fades the present volume to 0 over `time` seconds of game time, then stops.
    void FadeOut(float time);
    void SetMuted(bool mute);
    // Lifting a temporary mute never unmutes music the player muted.
    void SetTemporaryMuted(bool muted);

    engine::Ref<engine::AudioSource> Source;

protected:
    void AwakeSingleton() override;

private:
    engine::Sequence ChangeMusic(AudioClipData music, float fade);
    engine::Sequence FadeMusic(float from, float to, float time);

    bool m_mutedTemporarily = false;
};
