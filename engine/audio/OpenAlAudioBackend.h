#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <AL/alc.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/LoopbackRecorder.h"

namespace engine {

// Sound through OpenAL Soft: one source per voice. A short clip is one
// buffer, made when first played and kept while any clip holder lives; a
// long one (music, anything over kStreamAboveSeconds) is streamed through a
// few small buffers refilled every frame, so no frame converts or uploads a
// whole song. Either the default device (a sound card) or a loopback device
// whose mix is written to a WAV file. 3D voices fade with distance (inverse,
// clamped); there is no Doppler shift, reverb or HRTF.
class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr float kStreamAboveSeconds = 8.0f;

    // The backend on the default device, or nullptr when none can be opened.
    static std::unique_ptr<OpenAlAudioBackend> TryOpen();
    // The backend on a loopback device recording to `wav`, or nullptr (logged).
    static std::unique_ptr<OpenAlAudioBackend> TryOpenLoopback(const std::filesystem::path& wav);
    ~OpenAlAudioBackend() override;

    std::string name() const override;
    bool isRecording() const override { return m_recorder != nullptr; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Start(Voice voice, const std::shared_ptr<const AudioClip>& clip,
               const VoiceSettings& settings) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void Advance(float realSeconds) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

private:
    static constexpr int kStreamBuffers = 4;

    struct Stream {
        std::array<unsigned, kStreamBuffers> buffers{};  // made on the voice's first stream
        size_t next = 0;                                 // the clip's next sample to queue
        bool active = false;
        bool loop = false;
    };
    struct VoiceState {
        unsigned source = 0;                    // 0 when the device had no source left
        std::shared_ptr<const AudioClip> clip;  // keeps the clip's buffer alive while attached
        bool paused = false;
        Stream stream;
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, std::string deviceName,
                       std::unique_ptr<LoopbackRecorder> recorder);

    unsigned SourceOf(Voice voice) const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();
    void StartStream(VoiceState& voice, bool loop);
    void Refill(VoiceState& voice);
    bool FillStreamBuffer(VoiceState& voice, unsigned buffer);
    static void DetachBuffers(VoiceState& voice);

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::string m_deviceName;
    std::unique_ptr<LoopbackRecorder> m_recorder;
    Voice m_lastVoice = 0;
    std::unordered_map<Voice, VoiceState> m_voices;
    std::unordered_map<uint64_t, CachedBuffer> m_buffers;  // by clip id
    std::vector<int16_t> m_chunk;                          // one stream buffer's samples
    bool m_reportedSourceShortage = false;
};

}  // namespace engine
