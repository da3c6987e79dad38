#include "game/scenes/LoadingScreen.h"

#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/SceneController.h"

// Far from every scene's content, so the curtain never mixes with a level.
static constexpr engine::Vector3 kParkingPosition{1000.0f, 1000.0f, 1000.0f};

void LoadingScreen::Start() {
    transform().SetPosition(kParkingPosition);
    DontDestroyOnLoad(gameObject());
}

// Parked at once as well: the particles start now, in world space, and must
// not leave their first flakes in the middle of the scene being left.
void LoadingScreen::StartLoad(std::string scene) {
    transform().SetPosition(kParkingPosition);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(m_appearAudio);
    }
    StartSequence(Load(std::move(scene)));
}

engine::Sequence LoadingScreen::Load(std::string scene) {
    SetParticlesPlaying(true);
    Play(m_appearClip);
    co_await engine::WaitSeconds(kCloseSeconds);
    SceneController::DoLoad(scene);
    Play(m_disappearClip);
    SetParticlesPlaying(false);
    co_await engine::WaitSeconds(kOpenSeconds);
    Destroy(gameObject());
}

void LoadingScreen::Play(const Clip& clip) {
    if (m_animator && clip) {
        m_animator->Play(clip->name());
    }
}

void LoadingScreen::SetParticlesPlaying(bool playing) {
    for (const engine::Ref<engine::ParticleSystem>& particles : m_particles) {
        if (!particles) {
            continue;
        }
        if (playing) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}
