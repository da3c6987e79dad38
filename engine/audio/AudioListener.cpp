/*
 * Registers the listener while it is enabled; disabling asks Current, which logs nothing if the
 * system is gone.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::For(*this)) {
        system->AddListener(*this);
    }
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Current()) {
        system->RemoveListener(*this);
    }
}

}  // namespace engine
