#pragma once

#include <chrono>

#include "engine/platform/Platform.h"

namespace engine {

// No window, no GL, no audio device: input comes only from injection (tests,
// scripts). The screen keeps a phone-like landscape size.
class HeadlessPlatform final : public Platform {
public:
    // `paced`: Present waits out each 1/60 s, for a run in real time;
    // otherwise frames follow one another at once (tests, counted runs).
    explicit HeadlessPlatform(bool paced = false, int width = 1280, int height = 720);

    bool PumpEvents() override;
    void Present() override;
    bool HasGraphics() const override { return false; }

private:
    bool m_paced;
    std::chrono::steady_clock::time_point m_nextFrame;
};

}  // namespace engine
