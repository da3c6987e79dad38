#pragma once

#include <memory>
#include <string_view>

namespace engine {

// Where the game runs: a window with a GL context, or nothing at all
// (headless). Feeds engine::Input and engine::Screen before every frame.
class Platform {
public:
    virtual ~Platform();

    // Reads the window's events into Input; false once the player closed the window.
    virtual bool PumpEvents() = 0;
    // Shows the frame just rendered (the swap); a paced platform then waits
    // for the target frame rate.
    virtual void Present() = 0;
    // Whether a GL context exists (the renderer draws only then).
    virtual bool HasGraphics() const = 0;
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    virtual void OpenURL(std::string_view url) { (void)url; }

    // The running platform, or nullptr before one is made.
    static Platform* Current();

protected:
    Platform();
};

}  // namespace engine
