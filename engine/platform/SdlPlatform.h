#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/platform/Platform.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct Vector2;

// A desktop window with a GL 3.3 core context. The mouse's left button and
// the first finger on a touch screen both drive the primary pointer. Throws
// std::runtime_error with SDL's reason when the window or the context cannot
// be made (no display), so the caller can fall back to headless.
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(int width = 1280, int height = 720, const std::string& title = "Kayak");
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    bool PumpEvents() override;
    void Present() override;
    // Whether Present waits out the frame-rate target (the default), so a
    // person sees the game at its speed; a run of a fixed number of frames
    // has no one to wait for.
    void SetPaced(bool paced) { m_paced = paced; }
    bool HasGraphics() const override { return true; }
    void StartTextInput() override;
    void StopTextInput() override;
    void OpenURL(std::string_view url) override;

private:
    using Clock = std::chrono::steady_clock;

    void CreateWindowAndContext(int width, int height, const std::string& title);
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleMouseEvent(const SDL_Event& event);
    void HandleFingerEvent(const SDL_Event& event);
    void HandleKeyEvent(const SDL_Event& event);
    void FeedPointer(bool held, const Vector2& position);
    void RefreshScreenSize();
    Vector2 WindowPointToScreen(float x, float y) const;
    void WaitForNextFrame();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_paced = true;
    bool m_quit = false;
    bool m_pointerHeld = false;
    bool m_fingerIsPrimary = false;
    int64_t m_primaryFinger = 0;
    Clock::time_point m_nextFrame = Clock::now();
};

}  // namespace engine
