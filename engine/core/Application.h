#pragma once

namespace engine {

// Process-wide settings the platform layer honours.
class Application {
public:
    // Frames per second the windowed loop paces itself to; -1 means as fast as
    // the display allows. The headless runner ignores it.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    // The platform family the build runs on; ids and store links differ per family.
    static constexpr bool IsIOS() {
#if defined(__APPLE__) && defined(KAYAK_IOS)
        return true;
#else
        return false;
#endif
    }

    // Asks the running loop to stop after the current frame.
    static void Quit() {
        s_quitRequested = true;
    }
    static bool IsQuitRequested() {
        return s_quitRequested;
    }
    static void ClearQuitRequest() {
        s_quitRequested = false;
    }

private:
    static inline int s_targetFrameRate = -1;
    static inline bool s_quitRequested = false;
};

}  // namespace engine
