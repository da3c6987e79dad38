/*
 * Opens an OpenAL Soft device that mixes on request, and writes the mix to a WAV file. Open sets
 * up device, context and file together or gives back nothing. Render turns elapsed seconds into
 * whole sample frames and pulls them from the device in blocks. The header is written twice: by
 * the constructor with a data size of 0, to hold its place, and by the destructor with the count
 * Render has kept.
 */
#include "engine/audio/LoopbackRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The most sample frames asked for in one call; Render loops when it owes more.
constexpr int kBlockFrames = 1024;

// Puts the lowest byte first whatever the machine's byte order: 44100, which is 0xAC44, in 4 bytes
// becomes 44 AC 00 00.
void WriteLittleEndian(std::ofstream& file, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        file.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

ALCdevice* OpenLoopbackDevice(LPALCRENDERSAMPLESSOFT& render) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        Log::Warning("Audio: this OpenAL has no loopback device; --audio-out writes nothing");
        return nullptr;
    }
    // Extension functions are looked up at run time. The render function goes back through the
    // reference, because the recorder calls it later.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open != nullptr && render != nullptr ? open(nullptr) : nullptr;
    if (device == nullptr) {
        Log::Warning("Audio: the loopback device could not be opened; --audio-out writes nothing");
    }
    return device;
}

// 16-bit stereo at the recorder's rate, with the output limiter on so that a
// loud moment is compressed instead of clipped.
ALCcontext* CreateLoopbackContext(ALCdevice* device) {
    // Pairs of attribute and value, ended by a single 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,           ALC_FREQUENCY,   LoopbackRecorder::kFrequency,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,        0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Log::Warning("Audio: the loopback device refused 16-bit stereo; --audio-out writes nothing");
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        return nullptr;
    }
    return context;
}

}  // namespace

LoopbackRecorder::Device LoopbackRecorder::Open(const std::filesystem::path& wav) {
    LPALCRENDERSAMPLESSOFT render = nullptr;
    ALCdevice* device = OpenLoopbackDevice(render);
    if (device == nullptr) {
        return {};
    }
    ALCcontext* context = CreateLoopbackContext(device);
    std::ofstream file(wav, std::ios::binary | std::ios::trunc);
    if (context == nullptr || !file) {
        // A missing context has already logged its own reason, so this warning is for the file
        // alone.
        if (context != nullptr) {
            Log::Warning("Audio: cannot write '" + wav.string() + "'; --audio-out writes nothing");
            // Undone in reverse: the context is released, then destroyed, and the device is closed
            // after it.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return {};
    }
    // The constructor is private, which keeps make_unique from calling it.
    std::unique_ptr<LoopbackRecorder> recorder(new LoopbackRecorder(device, render, wav, std::move(file)));
    return {device, context, std::move(recorder)};
}

// The block holds 1024 frames of 2 channels, 2048 samples, the most Render fetches at once.
LoopbackRecorder::LoopbackRecorder(ALCdevice* device, LPALCRENDERSAMPLESSOFT render,
                                   std::filesystem::path path, std::ofstream file)
    : m_device(device),
      m_render(render),
      m_path(std::move(path)),
      m_file(std::move(file)),
      m_block(static_cast<size_t>(kBlockFrames * kChannels)) {
    WriteHeader();
}

LoopbackRecorder::~LoopbackRecorder() {
    // Both headers are 44 bytes long, so the second covers the first exactly and leaves the
    // samples alone.
    m_file.seekp(0);
    WriteHeader();
    m_file.close();
    Log::Info("Audio: wrote " + std::to_string(m_framesWritten) + " samples of the mix to '" +
              m_path.string() + "'");
}

void LoopbackRecorder::Render(float seconds) {
    // The fraction of a frame left over is carried to the next call. At 1/64 s a call owes
    // 689.0625 frames: 689 are rendered, and after 16 calls the remainders add up to one more.
    // Rounding each call by itself would let the file drift from real time.
    m_owedFrames += static_cast<double>(std::max(seconds, 0.0f)) * kFrequency;
    auto owed = static_cast<uint32_t>(std::floor(m_owedFrames));
    m_owedFrames -= owed;
    while (owed > 0) {
        const uint32_t frames = std::min<uint32_t>(owed, kBlockFrames);
        m_render(m_device, m_block.data(), static_cast<ALCsizei>(frames));
        for (uint32_t i = 0; i < frames * kChannels; ++i) {
            // The cast keeps the bits of a negative sample: -2 is written as FE FF.
            WriteLittleEndian(m_file, static_cast<uint16_t>(m_block[i]), 2);
        }
        m_framesWritten += frames;
        owed -= frames;
    }
}

// The canonical 44-byte header of PCM WAV; the sizes are right once the
// destructor wrote it again.
void LoopbackRecorder::WriteHeader() {
    constexpr uint32_t kBytesPerFrame = kChannels * 2;
    const uint32_t dataBytes = m_framesWritten * kBytesPerFrame;
    m_file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the header's 44 count. One second
    // has 44100 * 4 = 176400 data bytes and gives 176436.
    WriteLittleEndian(m_file, 36 + dataBytes, 4);
    m_file.write("WAVEfmt ", 8);
    // The length of the format fields that follow, up to the data tag.
    WriteLittleEndian(m_file, 16, 4);
    WriteLittleEndian(m_file, 1, 2);  // PCM
    WriteLittleEndian(m_file, kChannels, 2);
    WriteLittleEndian(m_file, kFrequency, 4);
    WriteLittleEndian(m_file, kFrequency * kBytesPerFrame, 4);
    WriteLittleEndian(m_file, kBytesPerFrame, 2);
    // Bits per sample.
    WriteLittleEndian(m_file, 16, 2);
    m_file.write("data", 4);
    WriteLittleEndian(m_file, dataBytes, 4);
}

}  // namespace engine
