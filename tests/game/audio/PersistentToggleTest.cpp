/*
 * Runs one press-and-reopen check over four settings, each given as a row with its type, its state
 * on a fresh store and a function that reads the stored value. A PersistentToggle works on the
 * ToggleButton of the same object, so the check reads the look from the button and the setting
 * from the store.
 */
#include <gtest/gtest.h>

#include "game/audio/PersistentToggle.h"
#include "game/save/GameSave.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using Type = PersistentToggle::Type;

struct Setting {
    Type type;
    bool onWhenFresh;
    bool (*stored)();  // the setting as the switch shows it
};

class PersistentToggleTest : public testsupport::AudioFixture,
                             public ::testing::WithParamInterface<Setting> {};

// Each switch shows its stored setting, flips it when pressed, and shows it
// again the same way after a restart (a fresh switch reading the store).
TEST_P(PersistentToggleTest, APressFlipsTheStoredSettingAndTheSwitchShowsIt) {
    const Setting setting = GetParam();
    StartedManager();
    // Builds a switch and returns its two components. The type must be set before the frame runs,
    // since that is when the switch first shows its setting.
    auto make = [&] {
        engine::GameObject& object = engine::GameObject::Create("Switch");
        ToggleButton& look = object.AddComponent<ToggleButton>();
        object.AddComponent<PersistentToggle>().m_type = setting.type;
        Frames(1);
        return std::pair{object.GetComponent<PersistentToggle>(), &look};
    };
    auto [toggle, look] = make();
    EXPECT_EQ(look->IsOn(), setting.onWhenFresh);
    toggle->Toggle();
    EXPECT_EQ(look->IsOn(), !setting.onWhenFresh);
    EXPECT_EQ(setting.stored(), !setting.onWhenFresh);
    auto [again, againLook] = make();
    EXPECT_EQ(againLook->IsOn(), !setting.onWhenFresh);
    (void)again;
}

// Effects and music are stored as mutes, so their readers negate the value to match a switch that
// is on when sound is heard. Inverted paddling is the one that starts off: a press takes it from
// false to true.
const Setting kSettings[] = {
    {Type::SFX, true,
     [] {
         return !AudioManager::IsSFXMuted();
     }},
    {Type::Music, true,
     [] {
         return !AudioManager::IsMusicMuted();
     }},
    {Type::Haptics, true,
     [] {
         return GameSave::IsHapticsEnabled();
     }},
    {Type::Paddling, false,
     [] {
         return GameSave::IsPaddlingInverted();
     }},
};

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
    // Indexed by the numeric value of Type, so the names must keep the enum's order, and a new
    // type needs a name here before it gets a row above.
    const char* names[] = {"SFX", "Music", "Haptics", "Paddling"};
    return names[static_cast<int>(info.param.type)];
}

INSTANTIATE_TEST_SUITE_P(Switches, PersistentToggleTest, ::testing::ValuesIn(kSettings), SettingName);

}  // namespace
