/*
 * Hands the ambience and the music to their players on start; a missing clip or player skips only
 * that one sound.
 */
#include "game/audio/LevelAudio.h"

#include "game/audio/AudioManager.h"
#include "game/audio/MusicPlayer.h"

void LevelAudio::Start() {
    AudioManager* audio = AudioManager::Instance();
    if (m_ambient.IsValid() && audio != nullptr) {
        audio->PlayAmbient(m_ambient);
    }
    MusicPlayer* music = MusicPlayer::Instance();
    if (m_music.IsValid() && music != nullptr) {
        music->PlayMusic(m_music);
    }
}
