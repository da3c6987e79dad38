/*
 * Stands in for a windowed platform: it sets a screen size, optionally paces frames and reports
 * quit requests.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"

#include <thread>

namespace engine {

HeadlessPlatform::HeadlessPlatform(bool paced, int width, int height)
    : m_paced(paced), m_nextFrame(std::chrono::steady_clock::now()) {
    Screen::SetSize(width, height);
}

void HeadlessPlatform::Present() {
    if (!m_paced) {
        return;
    }
    // Advances from the previous deadline, not from now, so oversleeping does not add up.
    m_nextFrame += std::chrono::microseconds(1'000'000 / 60);
    std::this_thread::sleep_until(m_nextFrame);
}

bool HeadlessPlatform::PumpEvents() {
    return !Application::IsQuitRequested();
}

}  // namespace engine
