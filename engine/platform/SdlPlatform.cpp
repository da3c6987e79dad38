/*
 * Runs the game in an SDL window: PumpEvents drains SDL's queue, turns events into keys, text and
 * one pointer for Input, and reports whether to go on. Mouse and finger events meet in
 * FeedPointer, whose held flag, along with the primary finger's id, decides which device may drive
 * the pointer. Positions become pixels with a bottom-left origin, using the Screen size taken from
 * the GL drawable. Present swaps the buffers and, when paced, sleeps until a running deadline. The
 * constructor brings up SDL, then the window, then the context; the destructor undoes them in
 * reverse.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace engine {

namespace {

// The message is copied into the exception, so it outlives the SDL_Quit that the constructor runs
// while passing a failure on.
std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The keyboard keys the game reads; the keypad's Enter is Return too.
constexpr std::pair<SDL_Keycode, KeyCode> kKeys[] = {
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_1, KeyCode::Alpha1},
    {SDLK_2, KeyCode::Alpha2},
    {SDLK_3, KeyCode::Alpha3},
    {SDLK_d, KeyCode::D},
    {SDLK_f, KeyCode::F},
    {SDLK_r, KeyCode::R},
    {SDLK_t, KeyCode::T},
    {SDLK_F3, KeyCode::F3},
};

// A key without an entry in the table gives no value, and HandleKeyEvent then drops its event.
std::optional<KeyCode> ToKeyCode(SDL_Keycode key) {
    for (const auto& [sdlKey, code] : kKeys) {
        if (sdlKey == key) {
            return code;
        }
    }
    return std::nullopt;
}

// Without a display SDL may pick its invisible offscreen driver; nobody would
// see the game then, so that counts as no display unless it was asked for.
bool FellBackToOffscreen() {
    // The driver is chosen during SDL_Init, so this check means something only after it; before
    // that the name is null.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "offscreen" &&
           SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

std::string GlString(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "unknown";
}

// These attributes shape the window's pixel format as well as the context, so they must be set
// before SDL_CreateWindow.
void RequestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

SdlPlatform::SdlPlatform(int width, int height, const std::string& title) {
    // Touches arrive as finger events; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw SdlFailure("SDL could not start its video system");
    }
    if (FellBackToOffscreen()) {
        SDL_Quit();
        throw std::runtime_error("There is no display to open a window on");
    }
    // When a constructor throws, its own class's destructor does not run, so SDL has to be shut
    // down here. The finished Platform base is still destroyed, which resets Platform::Current().
    try {
        CreateWindowAndContext(width, height, title);
    } catch (...) {
        SDL_Quit();
        throw;
    }
    // Text arrives only while a text field asks for it (on phones that shows the keyboard).
    SDL_StopTextInput();
    // Gives Screen a size before the first frame; the drawable may have more pixels than the width
    // and height asked for.
    RefreshScreenSize();
}

SdlPlatform::~SdlPlatform() {
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_Quit();
}

void SdlPlatform::CreateWindowAndContext(int width, int height, const std::string& title) {
    RequestGlContext();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (m_window == nullptr) {
        throw SdlFailure("SDL could not open a window");
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr) {
        // ~SdlPlatform will not run after this throw, so the window is released here; the
        // constructor's catch then quits SDL.
        SDL_DestroyWindow(m_window);
        throw SdlFailure("SDL could not create a GL 3.3 core context");
    }
    // Pacing is ours (Present), so the frame rate target holds on any display.
    SDL_GL_SetSwapInterval(0);
    // The GL strings can be read here because SDL_GL_CreateContext also made the new context
    // current.
    Log::Info(std::string("Window on ") + SDL_GetCurrentVideoDriver() + ", GL " + GlString(GL_VERSION) +
              " (" + GlString(GL_RENDERER) + ")");
}

bool SdlPlatform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    // m_quit is never reset, so once the window is closed every later call returns false too. A
    // quit requested through Application ends the loop the same way.
    return !m_quit && !Application::IsQuitRequested();
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouseEvent(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFingerEvent(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKeyEvent(event);
            break;
        case SDL_TEXTINPUT:
            Input::AddTextInput(event.text.text);
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& event) {
    // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so this one event
    // covers both.
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        RefreshScreenSize();
    }
}

void SdlPlatform::HandleMouseEvent(const SDL_Event& event) {
    // While a finger owns the pointer the mouse is ignored, otherwise the two would pull the
    // position back and forth.
    if (m_fingerIsPrimary) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        // Motion passes on the current held state, so a move with no button down updates the
        // position without pressing.
        FeedPointer(m_pointerHeld, WindowPointToScreen(static_cast<float>(event.motion.x),
                                                       static_cast<float>(event.motion.y)));
        return;
    }
    if (event.button.button == SDL_BUTTON_LEFT) {
        FeedPointer(
            event.type == SDL_MOUSEBUTTONDOWN,
            WindowPointToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
    }
}

// The first finger down is the primary pointer until it lifts; other fingers are ignored.
void SdlPlatform::HandleFingerEvent(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const bool isPrimary = m_fingerIsPrimary && finger.fingerId == m_primaryFinger;
    // A finger takes the pointer only when no other finger has it and the mouse is not holding it.
    // If A is down and B lands, B is dropped; after A lifts, B's moves are still ignored until it
    // touches down anew.
    if (event.type == SDL_FINGERDOWN && !m_fingerIsPrimary && !m_pointerHeld) {
        m_fingerIsPrimary = true;
        m_primaryFinger = finger.fingerId;
    } else if (!isPrimary) {
        return;
    }
    // SDL gives finger positions as 0..1 fractions from the top left, so y is flipped: on a
    // 1280x720 screen (0.25, 0.25) becomes (320, 540).
    const Vector2 position(finger.x * static_cast<float>(Screen::width()),
                           (1.0f - finger.y) * static_cast<float>(Screen::height()));
    const bool held = event.type != SDL_FINGERUP;
    FeedPointer(held, position);
    // Lifting the primary finger frees the pointer for the mouse or the next touch.
    m_fingerIsPrimary = held;
}

void SdlPlatform::HandleKeyEvent(const SDL_Event& event) {
    // The lookup uses the keycode, which follows the keyboard layout, not the key's physical
    // place. A held key repeats SDL_KEYDOWN, so SetKey can get true several times before false.
    if (const std::optional<KeyCode> key = ToKeyCode(event.key.keysym.sym)) {
        Input::SetKey(*key, event.type == SDL_KEYDOWN);
    }
}

// Pointer changes from both devices go through here, which keeps m_pointerHeld equal to what Input
// was last told.
void SdlPlatform::FeedPointer(bool held, const Vector2& position) {
    m_pointerHeld = held;
    Input::SetPointer(held, position);
}

void SdlPlatform::RefreshScreenSize() {
    int width = 0;
    int height = 0;
    // Asks for the drawable's pixels, not the window's points, since the two differ on dense
    // displays.
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    Screen::SetSize(width, height);
}

// Window points are top-left based and may be smaller than pixels on dense displays.
Vector2 SdlPlatform::WindowPointToScreen(float x, float y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // A 1280x720 window with a 2560x1440 drawable scales by 2, so the point (100, 50) becomes
    // (200, 1340). A window of zero size keeps a scale of 1 instead of dividing by zero.
    const float scaleX =
        windowWidth > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(windowWidth) : 1.0f;
    const float scaleY =
        windowHeight > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(windowHeight) : 1.0f;
    return {x * scaleX, static_cast<float>(Screen::height()) - y * scaleY};
}

void SdlPlatform::Present() {
    SDL_GL_SwapWindow(m_window);
    if (m_paced) {
        WaitForNextFrame();
    }
}

void SdlPlatform::WaitForNextFrame() {
    const int fps = Application::targetFrameRate();
    // A target of zero or less means no limit.
    if (fps <= 0) {
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = Clock::now();
    // The deadline advances from the previous one, not from now, so oversleeping in one frame
    // shortens the next wait instead of adding up. At 60 fps a frame 10 ms late does not sleep at
    // all, because its deadline has passed, and the schedule stays as it was.
    m_nextFrame += period;
    // After a long stall, start a fresh schedule instead of rushing to catch up.
    if (m_nextFrame < now - period) {
        m_nextFrame = now;
    }
    std::this_thread::sleep_until(m_nextFrame);
}

void SdlPlatform::StartTextInput() {
    SDL_StartTextInput();
}

void SdlPlatform::StopTextInput() {
    SDL_StopTextInput();
}

void SdlPlatform::OpenURL(std::string_view url) {
    // SDL needs a null-terminated string, which a string_view does not promise, hence the copy. A
    // failure is only logged.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning("Could not open the link " + std::string(url) + ": " + SDL_GetError());
    }
}

}  // namespace engine
