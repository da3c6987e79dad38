#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// OpenAL's axes are right-handed with -z ahead; the game's are left-handed
// with +z ahead.
void ToOpenAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// The device can play any positive pitch but not zero.
constexpr float kLowestPitch = 0.001f;

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::TryOpen() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(device, context, name != nullptr ? name : "default device"));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, std::string deviceName)
    : m_device(device), m_context(context), m_deviceName(std::move(deviceName)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [voice, state] : m_voices) {
        if (state.source != 0) {
            alDeleteSources(1, &state.source);
        }
    }
    for (auto& [id, cached] : m_buffers) {
        alDeleteBuffers(1, &cached.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

AudioBackend::Voice OpenAlAudioBackend::CreateVoice() {
    VoiceState state;
    alGetError();
    alGenSources(1, &state.source);
    if (alGetError() != AL_NO_ERROR) {
        state.source = 0;
        if (!m_reportedSourceShortage) {
            Log::Warning("Audio: the device has no more sources; further sounds stay silent");
            m_reportedSourceShortage = true;
        }
    }
    m_voices.emplace(++m_lastVoice, std::move(state));
    return m_lastVoice;
}

void OpenAlAudioBackend::DestroyVoice(Voice voice) {
    auto found = m_voices.find(voice);
    if (found == m_voices.end()) {
        return;
    }
    if (found->second.source != 0) {
        alSourceStop(found->second.source);
        alDeleteSources(1, &found->second.source);
    }
    m_voices.erase(found);
}

void OpenAlAudioBackend::Start(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                               const VoiceSettings& settings) {
    auto found = m_voices.find(voice);
    if (found == m_voices.end() || found->second.source == 0) {
        return;
    }
    const ALuint source = found->second.source;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    found->second.clip = clip;
    ReleaseUnusedBuffers();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Apply(voice, settings);
    alSourcePlay(source);
}

void OpenAlAudioBackend::Pause(Voice voice) {
    if (const ALuint source = SourceOf(voice)) {
        alSourcePause(source);
    }
}

void OpenAlAudioBackend::Resume(Voice voice) {
    if (const ALuint source = SourceOf(voice)) {
        alSourcePlay(source);
    }
}

void OpenAlAudioBackend::Stop(Voice voice) {
    if (const ALuint source = SourceOf(voice)) {
        alSourceStop(source);
    }
}

void OpenAlAudioBackend::Apply(Voice voice, const VoiceSettings& settings) {
    const ALuint source = SourceOf(voice);
    if (source == 0) {
        return;
    }
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcef(source, AL_PITCH, settings.pitch > kLowestPitch ? settings.pitch : kLowestPitch);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, settings.positional ? AL_FALSE : AL_TRUE);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (settings.positional) {
        ToOpenAl(settings.position, position);
    }
    alSourcefv(source, AL_POSITION, position);
}

void OpenAlAudioBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    ALfloat at[3];
    ToOpenAl(position, at);
    alListenerfv(AL_POSITION, at);
    ALfloat orientation[6];
    ToOpenAl(forward, orientation);
    ToOpenAl(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

ALuint OpenAlAudioBackend::SourceOf(Voice voice) const {
    auto found = m_voices.find(voice);
    return found != m_voices.end() ? found->second.source : 0;
}

ALuint OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto cached = m_buffers.find(clip->id());
    if (cached != m_buffers.end()) {
        return cached->second.buffer;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<int16_t> pcm = clip->ToPcm16();
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->frequency());
    m_buffers.emplace(clip->id(), CachedBuffer{clip, buffer});
    return buffer;
}

// Voices hold their clips, so a clip nobody holds any more is attached to no
// source and its buffer can go.
void OpenAlAudioBackend::ReleaseUnusedBuffers() {
    std::erase_if(m_buffers, [](auto& entry) {
        if (!entry.second.clip.expired()) {
            return false;
        }
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

}  // namespace engine
