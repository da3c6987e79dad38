#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"

namespace engine {

class AudioListener;
class AudioSource;
class Component;
class Engine;

// Keeps every audio source's clock and sends its sound to the backend chosen
// at installation: OpenAL Soft's loopback device when a recording was asked
// for, else OpenAL Soft when a device may be used and opens, else the silent
// backend (same states and timing, no sound). Advanced once per frame after
// LateUpdate (the audio slot), when it also publishes the clips the shared
// AudioClipLibrary finished. A recording stands for what a player hears on a
// machine fast enough for the synthesis: each frame it waits for the clips
// still in the making, so the same run always writes the same file (a game
// that plays to a sound card never waits). One per engine; the engine owns it.
class AudioSystem final : public EngineModule {
public:
    // Logs one info line naming the backend.
    static AudioSystem& Install(Engine& engine, bool allowDevice);
    // Asked before Install: the next installed system mixes to a loopback
    // device and writes the whole mix to `wav` (written out when the engine
    // goes), with or without a sound card. Empty asks for none.
    static void RecordTo(std::optional<std::filesystem::path> wav);
    // The installed module, or nullptr.
    static AudioSystem* Current();
    // The installed module, or nullptr after logging that the audio
    // component `component` stays silent.
    static AudioSystem* For(const Component& component);

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    void Animate(float deltaTime) override;

    AudioBackend& backend() { return *m_backend; }
    std::string backendName() const { return m_backend->name(); }
    // No sound comes out: nothing needs to be rendered for it.
    bool isSilent() const { return m_silent; }
    // Sources that exist (awake and not destroyed), and those playing now.
    int sourceCount() const;
    int playingSourceCount() const;

private:
    friend class AudioSource;
    friend class AudioListener;

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void UpdateListener();

    std::unique_ptr<AudioBackend> m_backend;
    bool m_silent = false;
    bool m_recording = false;
    // Entries removed while the list is walked are cleared, then dropped
    // after the walk.
    std::vector<AudioSource*> m_sources;
    std::vector<AudioListener*> m_listeners;
    bool m_walking = false;
};

}  // namespace engine
