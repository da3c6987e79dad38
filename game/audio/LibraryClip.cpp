/*
 * Waits for a named clip to settle, then gives it to the object's audio source.
 */
#include "game/audio/LibraryClip.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/GameClips.h"

void LibraryClip::Start() {
    StartSequence(AttachWhenMade());
}

engine::Sequence LibraryClip::AttachWhenMade() {
    co_await GameClips::UntilSettled(m_clip);
    // Looked up after the wait, so no raw pointer is held across frames.
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        co_return;
    }
    source->clip = GameClips::Find(m_clip);
    if (source->clip != nullptr && source->playOnAwake && source->isActiveAndEnabled()) {
        source->Play();
    }
}
