#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// No window, no GL, no audio device: input comes only from injection (tests,
// scripts). The screen keeps a phone-like landscape size.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(int width = 1280, int height = 720);

    bool PumpEvents() override;
    void Present() override {}
    bool HasGraphics() const override { return false; }
};

}  // namespace engine
