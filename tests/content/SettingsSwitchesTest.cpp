/*
 * Puts the settings switches in a canvas and presses them through the engine's pointer input, so a
 * tap takes the same way as a player's finger. The effect is then read in two places: the mark the
 * switch shows, and the setting held by AudioManager, MusicPlayer or GameSave. The audio objects
 * are created before the switches, and one frame runs before the first check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/audio/SettingsSwitches.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/TapTarget.h"
#include "engine/ui/UiScriptTargets.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicPlayer.h"
#include "game/save/GameSave.h"
#include "game/save/ToggleButton.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// The four switches in a canvas, pressed by name as a script taps them.
class SettingsSwitchesTest : public testsupport::GameFixture {
protected:
    SettingsSwitchesTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        audio = &GameObject::Create("AudioManager").AddComponent<AudioManager>();
        GameObject& music = GameObject::Create("MusicPlayer");
        music.AddComponent<engine::AudioSource>();
        player = &music.AddComponent<MusicPlayer>();
        GameObject& layer = content::uikit::Canvas(GameObject::Create("Settings"), 0);
        content::AddSettingsSwitches(content::uikit::Fill(layer, "Column", 100.0f), 0.0f);
        Frames(1);
    }
    ~SettingsSwitchesTest() override { engine::Input::Reset(); }

    // The press and the release each get a frame of their own. A failed ASSERT here leaves only
    // this helper, not the calling test, so the test's later checks still run and report.
    void Tap(const std::string& name) {
        std::string error;
        const std::optional<engine::TapTarget> target = engine::TapTarget::Parse(name, error);
        ASSERT_TRUE(target) << error;
        const std::optional<engine::Vector2> point = targets.FindTapPoint(*target);
        ASSERT_TRUE(point) << name;
        engine::Input::SetPointer(true, *point);
        Frames(1);
        engine::Input::SetPointer(false, *point);
        Frames(1);
    }

    // Searches the toggles by object name and reads whether the child called mark is active. An
    // unknown name gives false, so an EXPECT_FALSE on its own would also pass for a misspelt
    // switch.
    bool Shows(const std::string& name, const char* mark) const {
        for (ToggleButton* look : engine::Object::FindObjectsOfType<ToggleButton>()) {
            if (look->gameObject().name() == name) {
                return look->transform().Find(mark)->gameObject().activeSelf();
            }
        }
        return false;
    }

    AudioManager* audio = nullptr;
    MusicPlayer* player = nullptr;
    engine::UiScriptTargets targets;
};

TEST_F(SettingsSwitchesTest, EachSwitchShowsItsSettingAndAPressFlipsIt) {
    EXPECT_TRUE(Shows("Switch_SFX", "On"));
    EXPECT_TRUE(Shows("Switch_Music", "On"));
    EXPECT_TRUE(Shows("Switch_Haptics", "On"));
    // Paddling is the one switch that starts off, so its tap below turns it on while the other
    // three turn off.
    EXPECT_TRUE(Shows("Switch_Paddling", "Off"));

    Tap("Switch_Music");
    // The sound switches show On while the mute flag is false, so a tap that turns one off sets
    // the flag.
    EXPECT_TRUE(AudioManager::IsMusicMuted());
    EXPECT_TRUE(player->Source->mute);
    EXPECT_TRUE(Shows("Switch_Music", "Off"));
    EXPECT_FALSE(Shows("Switch_Music", "On"));

    Tap("Switch_SFX");
    EXPECT_TRUE(AudioManager::IsSFXMuted());
    Tap("Switch_Haptics");
    EXPECT_FALSE(GameSave::IsHapticsEnabled());
    Tap("Switch_Paddling");
    EXPECT_TRUE(GameSave::IsPaddlingInverted());
    EXPECT_TRUE(Shows("Switch_Paddling", "On"));
}

}  // namespace
