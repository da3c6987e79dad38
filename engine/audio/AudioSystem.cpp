/*
 * Runs the audio step of a frame and keeps the lists of live sources and enabled listeners.
 * Install chooses the backend, and the constructor makes the system current, which is how sources
 * and listeners find it. Animate publishes finished clips, places the listener, then advances the
 * sources and sends their settings, and advances the backend last, so that it mixes with this
 * frame's values. The lists hold plain pointers, so a source or listener must be removed before it
 * is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleSlot.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Not an owner: the constructor sets it and the destructor clears it.
AudioSystem* s_current = nullptr;
std::optional<std::filesystem::path> s_recording;

std::unique_ptr<AudioBackend> ChooseBackend(bool allowDevice) {
    // A recording goes before allowDevice, so it also works where no device may be used. If the
    // loopback cannot be opened, the ordinary choice below applies.
    if (s_recording) {
        if (auto loopback = OpenAlAudioBackend::TryOpenLoopback(*s_recording)) {
            Log::Info("Audio: " + loopback->name());
            return loopback;
        }
    }
    if (!allowDevice) {
        Log::Info("Audio: silent backend (no audio device asked for)");
        return std::make_unique<SilentAudioBackend>();
    }
    if (auto device = OpenAlAudioBackend::TryOpen()) {
        Log::Info("Audio: " + device->name());
        return device;
    }
    Log::Info("Audio: silent backend (no audio device could be opened)");
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

// The slot is checked first, so a refused second install opens no device.
AudioSystem& AudioSystem::Install(Engine& engine, bool allowDevice) {
    engine.modules().audio.ExpectEmpty();
    return engine.InstallModule<AudioSystem>(&EngineModules::audio, ChooseBackend(allowDevice));
}

void AudioSystem::RecordTo(std::optional<std::filesystem::path> wav) {
    s_recording = std::move(wav);
}

AudioSystem* AudioSystem::Current() {
    return s_current;
}

AudioSystem* AudioSystem::For(const Component& component) {
    if (s_current == nullptr) {
        ModuleSlot::ReportMissing("audio", component, "stays silent");
    }
    return s_current;
}

// m_backend is declared before the two flags and so is initialised first; they read the member
// because the parameter is empty after the move.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_backend(std::move(backend)), m_silent(m_backend->isSilent()), m_recording(m_backend->isRecording()) {
    s_current = this;
}

AudioSystem::~AudioSystem() {
    // A system that is no longer the current one must not clear its successor's pointer.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void AudioSystem::Animate(float deltaTime) {
    if (m_recording) {
        AudioClipLibrary::Shared().WaitUntilIdle();
    } else {
        AudioClipLibrary::Shared().Collect();
    }
    UpdateListener();
    // Sources made during the walk (a sound started by a stopping one) start
    // counting next frame.
    const size_t count = m_sources.size();
    m_walking = true;
    // Walked by index, because a source added on the way can make the vector reallocate, which
    // would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        // Null when the source was removed earlier in this same walk.
        if (AudioSource* source = m_sources[i]) {
            source->Advance(deltaTime);
            source->SendSettings(*m_backend);
        }
    }
    m_walking = false;
    std::erase(m_sources, nullptr);
    // Unscaled, unlike the sources' clocks: with a time scale of 0 the sounds stand still while a
    // recording goes on in real time.
    m_backend->Advance(Time::unscaledDeltaTime());
}

int AudioSystem::sourceCount() const {
    // A count taken during the walk has to leave out the entries already cleared.
    return static_cast<int>(std::count_if(m_sources.begin(), m_sources.end(),
                                          [](const AudioSource* source) { return source != nullptr; }));
}

int AudioSystem::playingSourceCount() const {
    return static_cast<int>(std::count_if(m_sources.begin(), m_sources.end(), [](const AudioSource* source) {
        return source != nullptr && source->isPlaying();
    }));
}

void AudioSystem::AddSource(AudioSource& source) {
    m_sources.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    auto found = std::find(m_sources.begin(), m_sources.end(), &source);
    // A source that awoke before any system was installed is not in the list.
    if (found == m_sources.end()) {
        return;
    }
    if (m_walking) {
        *found = nullptr;
    } else {
        m_sources.erase(found);
    }
}

void AudioSystem::AddListener(AudioListener& listener) {
    m_listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    // The others keep their order, so the next one enabled moves to the front and is heard from.
    std::erase(m_listeners, &listener);
}

void AudioSystem::UpdateListener() {
    // Without a listener the backend is left with the last placement it was given.
    if (m_listeners.empty()) {
        return;
    }
    const Transform& ears = m_listeners.front()->transform();
    m_backend->SetListener(ears.position(), ears.forward(), ears.up());
}

}  // namespace engine
