/*
 * Pushes made-up SDL events through a real window's event pump and checks what Input reports. Each
 * step goes through Deliver, which queues the events, pumps them and begins a frame; presses and
 * releases are then read for that frame, while held keys and pointers carry over to the next.
 * Input is shared by the whole program, so it is reset around every test. SDL counts y from the
 * top and Input from the bottom, so expected positions are flipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"

namespace {

using engine::Input;
using engine::KeyCode;

class SdlPlatformTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        try {
            platform = std::make_unique<engine::SdlPlatform>(kWidth, kHeight);
        } catch (const std::runtime_error& error) {
            // The platform's constructor throws when it cannot open a window; the test is then
            // skipped with its reason.
            GTEST_SKIP() << "no display: " << error.what();
        }
        // The window's own first events (the pointer entering it) come before the test's.
        platform->PumpEvents();
        // Has to follow the pump, so that nothing those events set is left when the test starts.
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    // Delivers the events as the window would, then starts a frame.
    bool Deliver(std::initializer_list<SDL_Event> events) {
        // Taken by value because the list's elements are const and SDL_PushEvent wants a plain
        // pointer. SDL copies the event into its queue, so the local may go.
        for (SDL_Event event : events) {
            SDL_PushEvent(&event);
        }
        const bool running = platform->PumpEvents();
        // Comes after the pump: the events just read then belong to the frame that starts here,
        // where GetPointerDown and its like can see them.
        Input::BeginFrame();
        return running;
    }

    static SDL_Event MouseButton(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // Touch positions are fractions of the window from 0 to 1, measured from the top left, unlike
    // the mouse's pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        // Only the key code is filled in and the scan code stays zero, so keys must be recognised
        // by their code.
        event.key.keysym.sym = key;
        return event;
    }

    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, OpensTheWindowAtTheAskedSize) {
    EXPECT_EQ(engine::Screen::width(), kWidth);
    EXPECT_EQ(engine::Screen::height(), kHeight);
    EXPECT_TRUE(platform->HasGraphics());
}

TEST_F(SdlPlatformTest, LeftMouseButtonIsThePrimaryPointerInBottomLeftPixels) {
    ASSERT_TRUE(Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)}));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::IsPointerHeld());
    // 20 pixels below the top of a window 180 high is 160 above the bottom.
    EXPECT_EQ(Input::pointerPosition(), engine::Vector2(10.0f, kHeight - 20.0f));

    Deliver({MouseButton(SDL_MOUSEBUTTONUP, 30, 40)});
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::IsPointerHeld());
    EXPECT_EQ(Input::pointerPosition(), engine::Vector2(30.0f, kHeight - 40.0f));
}

TEST_F(SdlPlatformTest, FirstFingerDrivesThePointerAndLaterFingersAreIgnored) {
    Deliver({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
    EXPECT_TRUE(Input::IsPointerHeld());
    // A quarter of the way down is three quarters of the way up: (160, 135).
    EXPECT_EQ(Input::pointerPosition(), engine::Vector2(kWidth * 0.5f, kHeight * 0.75f));

    Deliver({Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)});
    // Lifting the second finger must not release the pointer, which still belongs to finger 7.
    EXPECT_TRUE(Input::IsPointerHeld());

    Deliver({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::IsPointerHeld());
}

TEST_F(SdlPlatformTest, KeysAndTypedTextReachInput) {
    platform->StartTextInput();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // A letter outside ASCII takes two bytes in UTF-8, so this also shows that a longer sequence
    // arrives whole.
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));

    Deliver({Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_BACKSPACE), text});

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_EQ(Input::textInput(), "é");
    Deliver({Key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Backspace was never released, so it stays held across the frame that released Space.
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
}

// The keys of the developers' cheats, letters as SDL names them (lower case).
TEST_F(SdlPlatformTest, TheCheatKeysReachInput) {
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_r, KeyCode::R},
        {SDLK_f, KeyCode::F},
        {SDLK_d, KeyCode::D},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_2, KeyCode::Alpha2},
        {SDLK_3, KeyCode::Alpha3},
        {SDLK_t, KeyCode::T},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
    };
    for (const auto& [sdlKey, key] : keys) {
        // Adds the key to any failure message, since all keys share the same checks.
        SCOPED_TRACE(static_cast<int>(key));
        Deliver({Key(SDL_KEYDOWN, sdlKey)});
        EXPECT_TRUE(Input::GetKeyDown(key));
        // Released in a frame of its own, so that no key is still held when the next one is tried.
        Deliver({Key(SDL_KEYUP, sdlKey)});
        EXPECT_TRUE(Input::GetKeyUp(key));
    }
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheLoop) {
    // A pump without a quit event keeps the loop running, which makes the false below the effect
    // of the quit alone.
    EXPECT_TRUE(Deliver({}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Deliver({quit}));
}

}  // namespace
