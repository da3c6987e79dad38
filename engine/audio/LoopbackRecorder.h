#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {

// Writes the whole mix of an OpenAL Soft loopback device (ALC_SOFT_loopback)
// to a 16-bit stereo WAV file: the device plays to no sound card, and each
// frame asks it for as many samples as the frame lasted, so a run renders the
// same file headless or not. The device and its context belong to the
// backend that plays on them; the recorder keeps only the file.
class LoopbackRecorder {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    struct Device {
        ALCdevice* device = nullptr;
        ALCcontext* context = nullptr;  // made current
        std::unique_ptr<LoopbackRecorder> recorder;
    };

    // A loopback device with its current context and the recorder writing to
    // `wav`, or no device (the reason logged) when the extension, the format
    // or the file is not to be had.
    static Device Open(const std::filesystem::path& wav);

    // Completes the file's header.
    ~LoopbackRecorder();
    LoopbackRecorder(const LoopbackRecorder&) = delete;
    LoopbackRecorder& operator=(const LoopbackRecorder&) = delete;

    // Mixes `seconds` of real time (kept to the sample across calls) into
    // the file.
    void Render(float seconds);
    const std::filesystem::path& path() const { return m_path; }

private:
    LoopbackRecorder(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, std::filesystem::path path,
                     std::ofstream file);

    void WriteHeader();

    ALCdevice* m_device;
    LPALCRENDERSAMPLESSOFT m_render;
    std::filesystem::path m_path;
    std::ofstream m_file;
    double m_owedFrames = 0.0;
    uint32_t m_framesWritten = 0;
    std::vector<int16_t> m_block;  // one render call's samples, kept to avoid allocating per frame
};

}  // namespace engine
