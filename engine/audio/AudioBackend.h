#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

// How a voice sounds right now; sent every frame while it plays.
struct VoiceSettings {
    float gain = 1.0f;  // 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool positional = false;  // 3D at `position`, else 2D at the listener
    Vector3 position;         // world space
};

// Where sound comes out. The AudioSystem keeps every source's state and
// clock itself; a backend only makes the sound, so all backends behave alike.
class AudioBackend {
public:
    using Voice = uint32_t;  // 0 is never a voice

    virtual ~AudioBackend() = default;

    virtual std::string name() const = 0;
    // No sound comes out at all.
    virtual bool isSilent() const { return false; }
    // The mix goes to a file rather than to a listener.
    virtual bool isRecording() const { return false; }

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    virtual void Start(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                       const VoiceSettings& settings) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
    // Once a frame, after every voice got its settings, with the frame's real
    // duration: long clips are streamed on, a recording device mixes.
    virtual void Advance(float realSeconds) { (void)realSeconds; }
    // World pose of the listener.
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
};

}  // namespace engine
