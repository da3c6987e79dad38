#pragma once

#include "engine/core/Behaviour.h"
#include "game/audio/AudioClipData.h"

// The sounds a scene names: its ambience on the scene's audio manager, its
// music on the music player. Either may be left without a clip.
class LevelAudio : public engine::Behaviour {
public:
    void Start() override;

    AudioClipData m_ambient;
    AudioClipData m_music;
};
