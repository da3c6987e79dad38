#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

// A scene with its audio manager and a fresh store, on the silent backend
// (same timing as a device). Clips are made in the shared library and waited
// for explicitly, never by sleeping.
class AudioFixture : public GameFixture {
public:
    // A silent clip of `seconds` under `name`, ready when this returns.
    static std::string Clip(const std::string& name, float seconds) {
        engine::AudioClipLibrary::Shared().Make(name, [name, seconds](std::stop_token) {
            return engine::AudioClip::FromSamples(
                name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1000);
        });
        engine::AudioClipLibrary::Shared().WaitUntilIdle();
        return name;
    }

protected:
    static AudioClipData Sound(const std::string& clip, float volume = 1.0f, float pitch = 1.0f) {
        AudioClipData data;
        data.Initialize(clip, volume, pitch, false);
        return data;
    }

    // Lines captured that contain `fragment`.
    static int Lines(const engine::LogCapture& capture, std::string_view fragment) {
        int count = 0;
        for (const engine::LogEntry& entry : capture.Entries()) {
            count += entry.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    AudioManager& StartedManager() {
        AudioManager& audio = engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        Frames(1);
        return audio;
    }
};

}  // namespace testsupport
