#pragma once

namespace engine {

// The drawable size in pixels; set by the platform (the window, or the
// headless platform's chosen size).
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width;
        s_height = height;
    }

private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
};

}  // namespace engine
