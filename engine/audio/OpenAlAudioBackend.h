#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <AL/alc.h>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through the default OpenAL Soft device: one source per voice, one
// buffer per clip in use.
class OpenAlAudioBackend final : public AudioBackend {
public:
    // The backend on the default device, or nullptr when none can be opened.
    static std::unique_ptr<OpenAlAudioBackend> TryOpen();
    ~OpenAlAudioBackend() override;

    std::string name() const override { return "OpenAL Soft on device '" + m_deviceName + "'"; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Start(Voice voice, const std::shared_ptr<const AudioClip>& clip,
               const VoiceSettings& settings) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

private:
    struct VoiceState {
        unsigned source = 0;                    // 0 when the device had no source left
        std::shared_ptr<const AudioClip> clip;  // keeps the clip's buffer alive while attached
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, std::string deviceName);

    unsigned SourceOf(Voice voice) const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::string m_deviceName;
    Voice m_lastVoice = 0;
    std::unordered_map<Voice, VoiceState> m_voices;
    std::unordered_map<uint64_t, CachedBuffer> m_buffers;  // by clip id
    bool m_reportedSourceShortage = false;
};

}  // namespace engine
