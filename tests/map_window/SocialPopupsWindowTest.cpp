/*
 * Opens the name and friends popups over the loaded map and judges them by pixels: a check counts
 * the pixels of one colour class in a box and compares the count with a minimum. SetUp stores the
 * player and loads the scene; a test then calls Show, measures with Around, and where typing
 * matters calls Type and measures again. Show and Type both render before they return, so counting
 * follows a drawn change. Boxes and minimums grow with the window height, so the same numbers
 * serve each size.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/InputField.h"
#include "game/leaderboard_ui/Popup_AddFriend.h"
#include "game/leaderboard_ui/Popup_ChangeName.h"
#include "game/leaderboard_ui/Popup_Friends.h"
#include "game/leaderboard_ui/Popup_InsertName.h"
#include "game/map/UI_Map.h"
#include "game/save/SaveKeys.h"
#include "game/social/PlayerData.h"
#include "game/ui/PopupManager.h"
#include "tests/support/InstalledStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace {

using engine::Vector2;
using testsupport::Rgb;

bool TealFace(Rgb c) {  // the name popups' header band and the secondary buttons
    return c.r < 90 && c.g > 130 && c.b > 130;
}
bool Purple(Rgb c) {  // the friends popups' header band
    return c.b > 170 && c.r > 110 && c.r < 170 && c.g < 120;
}
// The upper limits on green and blue keep pure white out, so a blank white area does not count as
// an inset.
bool Well(Rgb c) {  // an input field's or a list's inset on the panel
    return c.r > 235 && c.g > 220 && c.g < 238 && c.b > 195 && c.b < 215;
}
bool Orange(Rgb c) {  // a usable primary button
    return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 90;
}
// Blue must be at least red, which admits only cool greys: (200, 210, 205) passes, (200, 210, 195)
// does not. Red stays below 215 here and above 220 in Orange, so no pixel counts as both greyed
// and usable.
bool Greyed(Rgb c) {  // a greyed button
    return c.r > 185 && c.r < 215 && c.g > 195 && c.g < 225 && c.b >= c.r && c.b < 230;
}
// Green below 120 keeps this apart from TealFace, which needs more than 130; a teal button face is
// never taken for writing.
bool DarkText(Rgb c) {  // dark teal writing on the panel
    return c.r < 90 && c.g < 120 && c.b < 130 && c.b > c.r;
}

// The real map with a player called Anna#0420 and no service to talk to:
// each test opens the social popups over it by hand.
class SocialPopupsWindow : public testsupport::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) {
            return;
        }
        engine::Store& store = testsupport::AttachInstalledStore(engine(), m_folder.path());
        PlayerData::SetPlayerUUID("window-test-player");
        PlayerData::SetPlayerNick("Anna");
        PlayerData::SetPlayerDiscriminator("0420");
        store.SetInt(SaveKeys::PlayerNickSetByPlayer, 1);
        content::RegisterAll(engine());
        engine().scenes().RequestLoad(content::kFirstScene);
        engine().scenes().LoadPending();
        RenderFrames(20);
    }

    // Dereferences the map instance unchecked, so it may be called only once SetUp has loaded the
    // scene.
    static PopupManager& Stack() { return *UI_Map::Instance()->PopupManager(); }

    void Show(Popup& popup, const std::string& screenshot) {
        Stack().OpenPopup(popup, false);
        RenderFrames(40);
        KeepScreenshot(screenshot);
    }

    // The text goes through the engine's input rather than straight into the field, so the field
    // must be active during the step that delivers it.
    void Type(engine::InputField& field, const std::string& text) {
        field.ActivateInputField();
        engine::Input::AddTextInput(text);
        StepFrames(1);
        field.DeactivateInputField();
        RenderFrames(2);
    }

    // Pixels passing `test` in a box of half-size `half` (canvas units) round
    // a point given from the screen's centre.
    template <class Test>
    int Around(Vector2 at, Vector2 half, Test test) const {
        // A half-size of {300, 30} covers 600 by 60 units, 36000 pixels at a height of 720; a
        // minimum of 25000 asks for about 69 percent of them.
        const Vector2 centre = FromCentre(at.x, at.y);
        const Vector2 extent = half * Scale();
        return Count(centre - extent, centre + extent, test);
    }
    // At a height of 1080 the scale is 1.5 and the area factor 2.25, so a minimum of 10000 pixels
    // becomes 22500.
    float Scale() const { return static_cast<float>(m_height) / 720.0f; }
    float Area() const { return Scale() * Scale(); }

private:
    testsupport::TempFolder m_folder;
};

// Places in canvas units from the centre, as the popups lay them out.
constexpr Vector2 kEntryHeader{0.0f, -193.0f};
constexpr Vector2 kEntryField{0.0f, -67.0f};
constexpr Vector2 kEntryHint{0.0f, 25.0f};
constexpr Vector2 kEntryButtons{0.0f, 149.0f};
// Added for the right button and subtracted for the left. With a half-width of 120 the boxes span
// 40 to 280 and -280 to -40, so neither reaches into the other.
constexpr float kSideButton = 160.0f;

TEST_P(SocialPopupsWindow, TheFirstNameEntryGreysItsConfirmUntilANameIsTyped) {
    Show(*UI_Map::Instance()->PopupName(), "social-name");
    EXPECT_GT(Around(kEntryHeader, {300, 30}, TealFace), 25000 * Area()) << "the teal header";
    EXPECT_GT(Around(kEntryField, {250, 40}, Well), 25000 * Area()) << "the name field";
    EXPECT_GT(Around(kEntryHint, {200, 16}, DarkText), 300 * Area()) << "the hint";
    EXPECT_GT(Around(kEntryButtons + Vector2{kSideButton, 0}, {120, 30}, Greyed), 10000 * Area())
        << "the greyed confirm button";
    EXPECT_GT(Around(kEntryButtons - Vector2{kSideButton, 0}, {120, 30}, TealFace), 10000 * Area())
        << "the skip button";

    Type(*UI_Map::Instance()->PopupName()->m_inputField, "Anna");
    KeepScreenshot("social-name-typed");
    EXPECT_GT(Around(kEntryField, {60, 20}, DarkText), 200 * Area()) << "the typed name";
    EXPECT_GT(Around(kEntryButtons + Vector2{kSideButton, 0}, {120, 30}, Orange), 10000 * Area())
        << "the usable confirm button";
}

TEST_P(SocialPopupsWindow, TheFriendsPopupShowsTheOwnNameItsRenameTheListAndTheAddButton) {
    Popup_Friends& friends = *UI_Map::Instance()->PopupFriends();
    Show(friends, "social-friends");
    EXPECT_GT(Around({0, -268}, {300, 30}, Purple), 25000 * Area()) << "the purple header";
    EXPECT_GT(Around({-100, -148}, {90, 20}, DarkText), 400 * Area()) << "the own nick";
    EXPECT_GT(Around({284, -148}, {40, 40}, TealFace), 3000 * Area()) << "the rename button";
    EXPECT_GT(Around({0, 32}, {300, 100}, Well), 50000 * Area()) << "the empty list";
    EXPECT_GT(Around({0, 224}, {120, 30}, Orange), 10000 * Area()) << "the add button";

    // The friends popup is not closed first, so this one opens while the other is still on the
    // stack.
    Show(*UI_Map::Instance()->PopupAddFriend(), "social-addfriend");
    EXPECT_GT(Around(kEntryHeader, {300, 30}, Purple), 25000 * Area()) << "the purple header";
    EXPECT_GT(Around(kEntryField, {250, 40}, Well), 25000 * Area()) << "the username field";
    EXPECT_GT(Around(kEntryHint, {250, 16}, DarkText), 300 * Area()) << "the instructions";
    EXPECT_GT(Around(kEntryButtons, {120, 30}, Orange), 10000 * Area()) << "the send button";
}

TEST_P(SocialPopupsWindow, TheNameChangeNamesABadWord) {
    Popup_ChangeName& change = *UI_Map::Instance()->GetComponentInChildren<Popup_ChangeName>(true);
    Show(change, "social-changename");
    EXPECT_GT(Around(kEntryHeader, {300, 30}, TealFace), 25000 * Area()) << "the teal header";
    EXPECT_GT(Around(kEntryField, {250, 40}, Well), 25000 * Area()) << "the name field";
    EXPECT_GT(Around(kEntryButtons, {120, 30}, Greyed), 10000 * Area()) << "the greyed confirm button";

    Type(*change.m_inputField, "shitty");
    KeepScreenshot("social-changename-badword");
    // The message is looked for where the hint stands, but in orange: DarkText needs red below 90
    // and Orange above 220, so an ordinary hint cannot satisfy this.
    EXPECT_GT(Around(kEntryHint, {250, 16}, Orange), 200 * Area()) << "the bad word's message";
    EXPECT_GT(Around(kEntryButtons, {120, 30}, Greyed), 10000 * Area()) << "confirm stays greyed";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SocialPopupsWindow, testsupport::ScreenSizes(), testsupport::ScreenSizeName);

}  // namespace
