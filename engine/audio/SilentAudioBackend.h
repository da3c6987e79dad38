#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// No sound at all: for tests, the headless runner and machines without an
// audio device.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    bool isSilent() const override { return true; }

    Voice CreateVoice() override { return ++m_lastVoice; }
    void DestroyVoice(Voice) override {}
    void Start(Voice, const std::shared_ptr<const AudioClip>&, const VoiceSettings&) override {}
    void Pause(Voice) override {}
    void Resume(Voice) override {}
    void Stop(Voice) override {}
    void Apply(Voice, const VoiceSettings&) override {}
    void SetListener(const Vector3&, const Vector3&, const Vector3&) override {}

private:
    Voice m_lastVoice = 0;
};

}  // namespace engine
