/*
 * Plays voices through OpenAL, on a sound card or on a recorder's loopback device. A voice has one
 * OpenAL source; Start gives it a short clip as one buffer shared through a cache, and a clip
 * longer than kStreamAboveSeconds as a queue of small buffers. Advance has to run every frame,
 * since it refills those queues and then makes the recorder mix. A voice for which the device had
 * no source still gets a number, and playing it does nothing. The context must stay current from
 * opening to destruction, because the al calls act on it.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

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
// A 3D voice is at full volume up to this distance and fades beyond it.
constexpr float kReferenceDistance = 4.0f;
constexpr float kMaxDistance = 80.0f;
// Seconds of sound in one stream buffer. A frame that outlasts the queued buffers lets the source
// run dry, and Refill then restarts it.
constexpr float kStreamChunkSeconds = 0.25f;

// Clamped first, as a sample beyond 1 would not fit 16 bits: 1.5 becomes 32767 and -1 becomes
// -32767.
int16_t ToPcm16(float sample) {
    return static_cast<int16_t>(std::lround(Mathf::Clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

ALuint MakeSource() {
    ALuint source = 0;
    // Reading the error also clears it, so the check below sees what alGenSources did and not an
    // older failure.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // 0 stands for no source, and the voice methods test for it before they touch OpenAL.
        return 0;
    }
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    return source;
}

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
        new OpenAlAudioBackend(device, context, name != nullptr ? name : "default device", nullptr));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::TryOpenLoopback(const std::filesystem::path& wav) {
    LoopbackRecorder::Device loopback = LoopbackRecorder::Open(wav);
    // The recorder has already logged the reason.
    if (loopback.device == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(loopback.device, loopback.context, "loopback", std::move(loopback.recorder)));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, std::string deviceName,
                                       std::unique_ptr<LoopbackRecorder> recorder)
    : m_device(device),
      m_context(context),
      m_deviceName(std::move(deviceName)),
      m_recorder(std::move(recorder)),
      m_chunk(static_cast<size_t>(kStreamChunkSeconds * 48000.0f)) {
    // With OpenAL's default rolloff of 1 the gain is 4 / distance between the two limits: 1 at 4,
    // 0.5 at 8 and 0.05 at 80, where it stops falling.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // The order matters: OpenAL refuses to delete a buffer that a source still uses. So the voices
    // let go of theirs first, the cached buffers follow, and the context goes last because the
    // deletions need it.
    for (auto& [voice, state] : m_voices) {
        DetachBuffers(state);
        if (state.source != 0) {
            alDeleteSources(1, &state.source);
        }
        if (state.stream.buffers[0] != 0) {
            alDeleteBuffers(kStreamBuffers, state.stream.buffers.data());
        }
    }
    for (auto& [id, cached] : m_buffers) {
        alDeleteBuffers(1, &cached.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

std::string OpenAlAudioBackend::name() const {
    if (m_recorder) {
        return "OpenAL Soft loopback, recording to '" + m_recorder->path().string() + "'";
    }
    return "OpenAL Soft on device '" + m_deviceName + "'";
}

AudioBackend::Voice OpenAlAudioBackend::CreateVoice() {
    VoiceState state;
    state.source = MakeSource();
    // Logged once per backend, or a game short of sources would repeat it with each new voice.
    if (state.source == 0 && !m_reportedSourceShortage) {
        Log::Warning("Audio: the device has no more sources; further sounds stay silent");
        m_reportedSourceShortage = true;
    }
    // Stored even without a source, so the caller has a number it can use and destroy like any
    // other. A number is not given out again after DestroyVoice, so an old one finds nothing.
    m_voices.emplace(++m_lastVoice, std::move(state));
    return m_lastVoice;
}

void OpenAlAudioBackend::DestroyVoice(Voice voice) {
    auto found = m_voices.find(voice);
    if (found == m_voices.end()) {
        return;
    }
    VoiceState& state = found->second;
    // Detached before deletion, for the stream's buffers cannot be deleted while the source has
    // them queued.
    DetachBuffers(state);
    if (state.source != 0) {
        alDeleteSources(1, &state.source);
    }
    if (state.stream.buffers[0] != 0) {
        alDeleteBuffers(kStreamBuffers, state.stream.buffers.data());
    }
    m_voices.erase(found);
}

void OpenAlAudioBackend::Start(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                               const VoiceSettings& settings) {
    auto found = m_voices.find(voice);
    if (found == m_voices.end() || found->second.source == 0) {
        return;
    }
    VoiceState& state = found->second;
    // Whatever played before has to go first: OpenAL takes no new AL_BUFFER on a playing source
    // and no queued buffers on one that holds a single buffer.
    DetachBuffers(state);
    state.clip = clip;
    state.paused = false;
    // Called after the voice took the new clip, so the old one has already expired if this voice
    // was its last holder.
    ReleaseUnusedBuffers();
    if (clip->length() > kStreamAboveSeconds) {
        StartStream(state, settings.loop);
    } else {
        alSourcei(state.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    }
    // Follows StartStream because Apply reads stream.active to decide on AL_LOOPING, and precedes
    // the play call so that the first samples already have the right gain and place.
    Apply(voice, settings);
    alSourcePlay(state.source);
}

void OpenAlAudioBackend::Pause(Voice voice) {
    auto found = m_voices.find(voice);
    if (found != m_voices.end() && found->second.source != 0) {
        // Remembered apart from OpenAL's own state: pausing a source that has run dry leaves it
        // stopped, and without this flag Refill would start it again.
        found->second.paused = true;
        alSourcePause(found->second.source);
    }
}

void OpenAlAudioBackend::Resume(Voice voice) {
    auto found = m_voices.find(voice);
    if (found != m_voices.end() && found->second.source != 0) {
        found->second.paused = false;
        alSourcePlay(found->second.source);
    }
}

void OpenAlAudioBackend::Stop(Voice voice) {
    auto found = m_voices.find(voice);
    if (found != m_voices.end() && found->second.source != 0) {
        // The voice keeps its clip until the next Start or DestroyVoice, so a short clip's cached
        // buffer outlives the stop and a replay needs no new upload.
        DetachBuffers(found->second);
    }
}

void OpenAlAudioBackend::Apply(Voice voice, const VoiceSettings& settings) {
    auto found = m_voices.find(voice);
    if (found == m_voices.end() || found->second.source == 0) {
        return;
    }
    VoiceState& state = found->second;
    const ALuint source = state.source;
    // Sent with each update, so a stream whose loop setting changes obeys it when FillStreamBuffer
    // next reaches the end of the clip.
    state.stream.loop = settings.loop;
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcef(source, AL_PITCH, settings.pitch > kLowestPitch ? settings.pitch : kLowestPitch);
    // A stream loops by queueing its beginning again, never by the source.
    alSourcei(source, AL_LOOPING, settings.loop && !state.stream.active ? AL_TRUE : AL_FALSE);
    // A 2D sound sits at the origin relative to the listener, so it moves along with it and does
    // not fade with distance.
    alSourcei(source, AL_SOURCE_RELATIVE, settings.positional ? AL_FALSE : AL_TRUE);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (settings.positional) {
        ToOpenAl(settings.position, position);
    }
    alSourcefv(source, AL_POSITION, position);
}

// Streams are topped up before the loopback device mixes, so a recording
// never runs a stream dry.
void OpenAlAudioBackend::Advance(float realSeconds) {
    for (auto& [voice, state] : m_voices) {
        if (state.stream.active) {
            Refill(state);
        }
    }
    if (m_recorder) {
        m_recorder->Render(realSeconds);
    }
}

void OpenAlAudioBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    ALfloat at[3];
    ToOpenAl(position, at);
    alListenerfv(AL_POSITION, at);
    ALfloat orientation[6];
    ToOpenAl(forward, orientation);
    // OpenAL takes both directions in one array of six: forward in the first three places, up in
    // the last three.
    ToOpenAl(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

ALuint OpenAlAudioBackend::SourceOf(Voice voice) const {
    auto found = m_voices.find(voice);
    // 0 covers both an unknown voice and one that got no source.
    return found != m_voices.end() ? found->second.source : 0;
}

ALuint OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Keyed by the clip's id, so voices playing the same clip share one buffer.
    auto cached = m_buffers.find(clip->id());
    if (cached != m_buffers.end()) {
        return cached->second.buffer;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<int16_t> pcm = clip->ToPcm16();
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->frequency());
    // The cache can tell when the clip has expired because it does not keep it alive;
    // ReleaseUnusedBuffers depends on that.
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

void OpenAlAudioBackend::StartStream(VoiceState& voice, bool loop) {
    Stream& stream = voice.stream;
    // Generated at the voice's first stream and reused by later ones, until the voice is
    // destroyed.
    if (stream.buffers[0] == 0) {
        alGenBuffers(kStreamBuffers, stream.buffers.data());
    }
    stream.next = 0;
    stream.loop = loop;
    stream.active = true;
    for (ALuint buffer : stream.buffers) {
        // A buffer that gets no samples stays out of the queue, and Refill goes round with the
        // queued ones.
        if (!FillStreamBuffer(voice, buffer)) {
            break;
        }
        alSourceQueueBuffers(voice.source, 1, &buffer);
    }
}

// Played-out buffers are filled with what comes next and queued again; a
// source that ran dry while data remained (a long frame) is started again.
void OpenAlAudioBackend::Refill(VoiceState& voice) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    bool queuedAny = false;
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        // At the end of a clip that does not loop, the emptied buffers are not queued again, so
        // the queue drains and the source stops by itself.
        if (FillStreamBuffer(voice, buffer)) {
            alSourceQueueBuffers(voice.source, 1, &buffer);
            queuedAny = true;
        }
    }
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // Requires fresh data, or a stream that simply reached its end would be started again.
    if (queuedAny && state == AL_STOPPED && !voice.paused) {
        alSourcePlay(voice.source);
    }
}

bool OpenAlAudioBackend::FillStreamBuffer(VoiceState& voice, ALuint buffer) {
    const std::vector<float>& samples = voice.clip->samples();
    Stream& stream = voice.stream;
    // A quarter second of the clip, at most the 12000 samples m_chunk holds: 11025 at 44100 Hz,
    // while a 96000 Hz clip gets 12000, an eighth of a second.
    const size_t wanted =
        std::min(m_chunk.size(), static_cast<size_t>(kStreamChunkSeconds * voice.clip->frequency()));
    size_t filled = 0;
    while (filled < wanted) {
        // Wrapping inside the chunk leaves no gap at the seam: with 11025 wanted and 100 samples
        // left, the buffer gets those 100 and then 10925 from the beginning. An empty clip would
        // loop here forever, hence the test below.
        if (stream.next >= samples.size()) {
            if (!stream.loop || samples.empty()) {
                break;
            }
            stream.next = 0;
        }
        m_chunk[filled++] = ToPcm16(samples[stream.next++]);
    }
    // A last chunk that is only partly filled still counts and is uploaded at its shorter size.
    if (filled == 0) {
        return false;
    }
    alBufferData(buffer, AL_FORMAT_MONO16, m_chunk.data(), static_cast<ALsizei>(filled * sizeof(int16_t)),
                 voice.clip->frequency());
    return true;
}

// A stopped source lets go of every buffer, queued or not.
void OpenAlAudioBackend::DetachBuffers(VoiceState& voice) {
    if (voice.source == 0) {
        return;
    }
    // Stopped first, because OpenAL rejects a change of AL_BUFFER while the source plays or is
    // paused; setting it to 0 then empties the queue.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    // Keeps Advance from refilling a queue that is gone, until StartStream sets it again.
    voice.stream.active = false;
}

}  // namespace engine
