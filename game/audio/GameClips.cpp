#include "game/audio/GameClips.h"

#include "engine/audio/AudioClipLibrary.h"

using engine::AudioClipLibrary;

std::shared_ptr<const engine::AudioClip> GameClips::Find(const std::string& name) {
    return AudioClipLibrary::Shared().Find(name);
}

bool GameClips::IsPending(const std::string& name) {
    return AudioClipLibrary::Shared().StateOf(name) == AudioClipLibrary::State::Pending;
}

// The awaiter is a named local: GCC 12 destroys a temporary awaiter that
// owns a capturing lambda twice.
engine::Sequence GameClips::UntilSettled(std::string name) {
    engine::WaitUntil settled([name] { return !IsPending(name); });
    co_await settled;
}
