#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/map/MapPopups.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/leaderboard_ui/Button_AddFriend.h"
#include "game/leaderboard_ui/Button_Friends.h"
#include "game/leaderboard_ui/Popup_AddFriend.h"
#include "game/leaderboard_ui/Popup_ChangeName.h"
#include "game/leaderboard_ui/Popup_Friends.h"
#include "game/leaderboard_ui/Popup_InsertName.h"
#include "game/map/MapInitializer.h"
#include "game/map/UI_Map.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/API.h"
#include "game/social/PlayerData.h"
#include "game/social/ServiceAddress.h"
#include "game/ui/PopupManager.h"
#include "tests/game/map/MapFixture.h"
#include "tests/game/social/SocialFixture.h"
#include "tests/server/ServiceProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;

// Needs the map screen to exist and to contain a T, since the result is dereferenced.
template <class T>
T& Find() {
    T* found = UI_Map::Instance()->GetComponentInChildren<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
}

// A reference that is not set counts as hidden.
bool Shown(const engine::Ref<GameObject>& object) {
    return object && object->activeSelf();
}

// The real map scene of a fresh install against the real kayak-social on a
// free loopback port with a fresh database.
class SocialMap : public testsupport::Online<testsupport::MapFixture> {
protected:
    void SetUp() override {
        // Port 0 lets the system choose a free port, so runs side by side do not collide.
        // WaitForPort tells which one it was, and 0 from it means the service did not come up.
        real.emplace(std::vector<std::string>{"--port", "0", "--data-dir", (folder.path() / "data").string()},
                     folder.path() / "service.log");
        const int port = real->WaitForPort();
        ASSERT_NE(port, 0) << real->Log();
        // Must be set before the map is loaded, because the map's online start already talks to
        // this address.
        QuillSocial::ServiceAddress::Use("http://127.0.0.1:" + std::to_string(port));
    }

    // The map after its online start: the service checked and, without a
    // user, the name popup open.
    void ArriveOnline() {
        ArriveOnMap();
        Seconds(MapInitializer::kStartDelaySeconds);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(FramesUntilSettled(10.0));
        SettleUi();
    }

    // Popup clips are done.
    void SettleUi() { Seconds(0.6f); }

    // Replaces the field's text by `text` as typed, then ends the edit.
    void Type(engine::InputField& field, const std::string& text) {
        // The field is emptied first because typed input adds to what is there. The first frame
        // lets the field read the input, the second lets it handle the end of the edit, where the
        // filter and hints are applied.
        field.SetText("");
        field.ActivateInputField();
        engine::Input::AddTextInput(text);
        Frames(1);
        field.DeactivateInputField();
        Frames(1);
    }

    // Confirms `nick` in the first name entry and waits for the service.
    void CreateUser(const std::string& nick) {
        // Expects the first name entry to be open, as ArriveOnline leaves it on a fresh install.
        auto& popup = Find<Popup_InsertName>();
        Type(*popup.m_inputField, nick);
        popup.Confirm();
        ASSERT_TRUE(FramesUntilSettled(10.0));
        SettleUi();
    }

    // Another player on the same service, made without touching this
    // install's identity; their username.
    std::string OtherPlayer(const std::string& nick) {
        std::string username;
        // The nick is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        QuillSocial::API::Query("/user/new", R"({"nick":")" + nick + R"("})",
                                [&username](const QuillSocial::Success& answer) {
                                    // Writes to the local string by reference, which is valid
                                    // because the function waits for the answer before it returns.
                                    // Without a successful answer the username stays empty.
                                    username = answer.data["nick"].AsString() + "#" +
                                               answer.data["discriminator"].AsString();
                                },
                                {});
        EXPECT_TRUE(FramesUntilSettled(10.0));
        return username;
    }

    static PopupManager& Stack() { return *UI_Map::Instance()->PopupManager(); }
    // The last entry is the popup on top; an empty stack gives null.
    static Popup* Top() { return Stack().Popups().empty() ? nullptr : Stack().Popups().back().Get(); }

    void Open(Popup& popup) {
        Stack().OpenPopup(popup, false);
        // Opening can itself send requests, as the friends popup does for its list, so the answers
        // are awaited as well as the clips.
        ASSERT_TRUE(FramesUntilSettled(10.0));
        SettleUi();
    }

    // Declared before the service so that it is destroyed after it: members go in reverse order,
    // and the process uses files in this folder.
    testsupport::TempFolder folder;
    std::optional<servertest::ServiceProcess> real;
};

TEST_F(SocialMap, AFreshInstallIsAskedForANameAndConfirmingCreatesThePlayerWithIt) {
    ArriveOnline();
    ASSERT_EQ(Top(), UI_Map::Instance()->PopupName());
    auto& popup = Find<Popup_InsertName>();
    EXPECT_FALSE(Shown(popup.m_buttonPlay)) << "the confirm button is greyed before a name is typed";

    engine::LogCapture log;
    // The hyphen, the space and the accented letter are dropped, which leaves Anna1.
    CreateUser("An-na é1");
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(PlayerData::PlayerNick(), "Anna1");
    EXPECT_EQ(PlayerData::PlayerDiscriminator().size(), 4u);
    EXPECT_TRUE(PlayerData::PlayerNickSetByPlayer());
    EXPECT_TRUE(log.Contains("User creation successful", engine::LogLevel::Info));
}

TEST_F(SocialMap, DecliningLeavesTheServicesNameAndTheFriendsPopupAsksForOne) {
    ArriveOnline();
    Find<Popup_InsertName>().Decline();
    ASSERT_TRUE(FramesUntilSettled(10.0));
    SettleUi();
    // The player has a nick from the service but did not choose it. The friends popup goes by the
    // second flag, so it shows no name and puts its request in the discriminator's text.
    EXPECT_TRUE(PlayerData::PlayerNickSet());
    EXPECT_FALSE(PlayerData::PlayerNickSetByPlayer());

    auto& friends = Find<Popup_Friends>();
    Open(friends);
    EXPECT_EQ(friends.m_textPlayerName->text(), "");
    EXPECT_EQ(friends.m_textPlayerDiscriminator->text(), "Insert Name");
}

// What the end of an edit shows, the same in both name popups.
struct EndOfEditCase {
    const char* typed;
    const char* badWord;  // the message shown; empty: hidden
    bool tooShort;
    bool defaultHint;
    bool confirmUsable;
};

class EndOfEdit : public SocialMap, public testing::WithParamInterface<EndOfEditCase> {
protected:
    // Takes the shared base class, so both popups are held to the same expectations.
    static void Expect(const Popup_NameEntry& popup, const EndOfEditCase& c) {
        const bool badWordShown = popup.m_badWordText->gameObject().activeSelf();
        EXPECT_EQ(badWordShown, std::string(c.badWord) != "");
        // The text matters only while the message is visible; a hidden one may hold anything.
        if (badWordShown) {
            EXPECT_EQ(popup.m_badWordText->text(), c.badWord);
        }
        EXPECT_EQ(Shown(popup.m_tooShortNameNotification), c.tooShort);
        EXPECT_EQ(Shown(popup.m_defaultNotification), c.defaultHint);
        EXPECT_EQ(Shown(popup.m_buttonPlay), c.confirmUsable);
        EXPECT_EQ(Shown(popup.m_buttonPlayDisabled), !c.confirmUsable);
    }
};

TEST_P(EndOfEdit, ShowsTheSameHintsInTheFirstEntryAndTheNameChange) {
    ArriveOnline();
    auto& insert = Find<Popup_InsertName>();
    // Only typed, not confirmed, so the popup is still open when CreateUser replaces the text with
    // a valid name.
    Type(*insert.m_inputField, GetParam().typed);
    Expect(insert, GetParam());

    CreateUser("Anna");
    auto& change = Find<Popup_ChangeName>();
    Open(change);
    Type(*change.m_inputField, GetParam().typed);
    Expect(change, GetParam());
    EXPECT_FALSE(Shown(change.m_errorNotification));
}

// The length counts after filtering: "A-b c" becomes the three letters Abc and is accepted, while
// Ab and the empty text are too short. The fifth row shows that a forbidden word is found in
// capitals and inside other letters. A bad word hides the too short and default hints alike.
INSTANTIATE_TEST_SUITE_P(
    Names, EndOfEdit,
    testing::Values(EndOfEditCase{"Ab", "", true, false, false},
                    EndOfEditCase{"A-b c", "", false, true, true},
                    EndOfEditCase{"Abc", "", false, true, true}, EndOfEditCase{"", "", true, false, false},
                    EndOfEditCase{"xxSHITxx", "Word 'shit' not allowed! Be nice!", false, false, false},
                    // The filter's order decides which word is named.
                    EndOfEditCase{"pornshit", "Word 'shit' not allowed! Be nice!", false, false, false}));

TEST_F(SocialMap, TheNameFieldsKeepOnlyLettersAndDigitsUpToTheLongestNick) {
    ArriveOnline();
    engine::InputField& field = *Find<Popup_InsertName>().m_inputField;
    // Spaces, hyphen, tab and the accented letter go, and John42 remains.
    Type(field, "  Jo-hn\tñ 42 ");
    EXPECT_EQ(field.text(), "John42");
    // Far more than fits, to show that the text is cut to 16 characters and not refused.
    Type(field, std::string(10000, 'x'));
    EXPECT_EQ(field.text(), std::string(16, 'x'));
}

TEST_F(SocialMap, ARenameShowsTheNewNickAndDiscriminatorInTheFriendsPopup) {
    ArriveOnline();
    CreateUser("Anna");
    // Kept to show that a rename changes the existing player and does not create a new one.
    const std::string uuid = PlayerData::PlayerUUID();
    auto& change = Find<Popup_ChangeName>();
    Open(change);
    EXPECT_EQ(change.m_inputField->placeholder()->text(), "Tap Here");
    Type(*change.m_inputField, "Bella");
    // Started after CreateUser, because the first creation and the rename log the same success
    // message.
    engine::LogCapture log;
    change.Confirm();
    EXPECT_TRUE(Shown(change.m_buttonPlayDisabled)) << "greyed while the service answers";
    ASSERT_TRUE(FramesUntilSettled(10.0));
    SettleUi();
    EXPECT_EQ(Top(), nullptr);
    EXPECT_TRUE(log.Contains("User creation successful", engine::LogLevel::Info));
    EXPECT_EQ(PlayerData::PlayerUUID(), uuid);

    auto& friends = Find<Popup_Friends>();
    Open(friends);
    EXPECT_EQ(friends.m_textPlayerName->text(), "Bella");
    EXPECT_EQ(friends.m_textPlayerDiscriminator->text(), "#" + PlayerData::PlayerDiscriminator());
}

TEST_F(SocialMap, ARenameTheServiceRefusesShowsTheErrorAndKeepsConfirmGreyed) {
    ArriveOnline();
    CreateUser("Anna");
    auto& change = Find<Popup_ChangeName>();
    Open(change);
    // SetText does not end an edit, so the popup's word check does not run and the refusal has to
    // come from the service.
    change.m_inputField->SetText("shitty");  // past the field's own check
    engine::LogCapture log;
    change.Confirm();
    ASSERT_TRUE(FramesUntilSettled(10.0));
    EXPECT_EQ(Top(), &change);
    EXPECT_TRUE(Shown(change.m_errorNotification));
    EXPECT_FALSE(Shown(change.m_defaultNotification));
    EXPECT_FALSE(Shown(change.m_buttonPlay));
    EXPECT_TRUE(log.Contains("User creation failed: ", engine::LogLevel::Error));
    // A refused rename must leave the locally stored nick as it was.
    EXPECT_EQ(PlayerData::PlayerNick(), "Anna");
}

TEST_F(SocialMap, FollowingAPlayerStoresItListsThemAndClosesAfterEightTenthsOfASecond) {
    ArriveOnline();
    CreateUser("Anna");
    const std::string bob = OtherPlayer("Bob");
    auto& friends = Find<Popup_Friends>();
    Open(friends);
    EXPECT_TRUE(friends.FriendItems().empty());
    auto& add = Find<Popup_AddFriend>();
    Open(add);
    EXPECT_EQ(add.m_description->text(), "Insert your friend's name with hashtag!");

    // The spaces around the username are removed but the hash stays, unlike in the name fields,
    // since it separates nick and discriminator.
    Type(*add.m_inputField, " " + bob + " ");
    EXPECT_EQ(add.m_inputField->text(), bob);
    engine::LogCapture log;
    add.m_buttonAddFriend->OnPress();
    EXPECT_TRUE(Shown(add.m_buttonAddFriend->m_contentDisabled));
    ASSERT_TRUE(FramesUntilSettled(10.0));
    EXPECT_TRUE(GameSave::HasAddedFriend());
    EXPECT_EQ(add.m_description->text(), "Friend added!");
    EXPECT_TRUE(log.Contains("Friend added: " + bob, engine::LogLevel::Info));
    // The two waits end 0.1 seconds before and after the delay, which starts once the service has
    // answered.
    Seconds(Popup_AddFriend::kCloseDelay - 0.1f);
    EXPECT_EQ(Top(), &add);
    Seconds(0.2f);
    EXPECT_NE(Top(), &add);
    SettleUi();
    ASSERT_TRUE(FramesUntilSettled(10.0));

    EXPECT_EQ(Top(), &friends) << "the friends popup opens again, with the new friend";
    ASSERT_EQ(friends.FriendItems().size(), 1u);
    EXPECT_EQ(friends.FriendItems()[0]->m_textName->text(), "Bob");
    // The item splits the username over two texts, the second with its hash, so nick and
    // discriminator together must give the full one.
    EXPECT_EQ("Bob" + friends.FriendItems()[0]->m_textDiscriminator->text(), bob);
}

TEST_F(SocialMap, AnUnknownOrHashlessUsernameIsNotFoundAndTheOwnOneIsNotSent) {
    ArriveOnline();
    CreateUser("Anna");
    auto& add = Find<Popup_AddFriend>();
    Open(add);

    engine::LogCapture log;
    Type(*add.m_inputField, "Nobody");
    add.AddFriend();
    ASSERT_TRUE(FramesUntilSettled(10.0));
    EXPECT_EQ(add.m_description->text(), "Couldn't find user with name Nobody");
    // The button must be usable again after a failure, so that the player can correct the name.
    EXPECT_TRUE(Shown(add.m_buttonAddFriend->m_contentEnabled));
    EXPECT_TRUE(log.Contains("Couldn't add friend. Error: ", engine::LogLevel::Warning));
    EXPECT_FALSE(GameSave::HasAddedFriend());

    // A separate capture, because the first one already holds a line with the word friend.
    engine::LogCapture ownLog;
    Type(*add.m_inputField, PlayerData::PlayerUsername());
    add.AddFriend();
    // Read before a frame passes, so a request sent by AddFriend would still be counted.
    EXPECT_EQ(InFlight(), 0u) << "nothing is sent";
    EXPECT_EQ(add.m_description->text(), "That's you, silly!");
    EXPECT_TRUE(Shown(add.m_buttonAddFriend->m_contentEnabled));
    // Gives a late answer or message a few frames to reach the log.
    Frames(5);
    EXPECT_FALSE(ownLog.Contains("friend"));
}

// The map's screen with the stand-in service, whose start-up check a test
// runs while the map is already shown.
class FriendsButton : public testsupport::SocialFixture {
protected:
    // Screen size and content are set up here because Build creates the map's screen from them.
    FriendsButton() {
        engine::Screen::SetSize(1280, 720);
        content::RegisterAll(engine);
    }

    Button_Friends& Build() {
        content::BuildMapUi();
        // Lets the new objects run their first frames before a test reads the button.
        Frames(2);
        return Find<Button_Friends>();
    }
};

TEST_F(FriendsButton, IsGreyedUntilTheServiceAnswersAndThenUsableWithItsBadge) {
    Button_Friends& button = Build();
    auto* ui = button.GetComponent<engine::Button>();
    EXPECT_FALSE(ui->interactable());
    EXPECT_TRUE(Shown(button.m_contentDisabled));
    EXPECT_FALSE(Shown(button.m_friendsBadge));
    // Calls the handler directly, past the engine button's own block, so OnPress itself has to
    // refuse.
    button.OnPress();
    EXPECT_TRUE(UI_Map::Instance()->PopupManager()->Popups().empty()) << "a greyed press does nothing";

    ServiceIsUp();
    // The check ends while the button already exists, so the button must react to the news without
    // being built again.
    RunStartupCheck();
    EXPECT_TRUE(ui->interactable());
    EXPECT_TRUE(Shown(button.m_contentEnabled));
    EXPECT_TRUE(Shown(button.m_friendsBadge));

    button.OnPress();
    EXPECT_FALSE(Shown(button.m_friendsBadge));
    // The press is saved, which is what keeps the badge away on later visits.
    EXPECT_TRUE(Quill::Save::GetBool(SaveKeys::FriendButtonPressed));
    EXPECT_EQ(UI_Map::Instance()->PopupManager()->Popups().back().Get(), UI_Map::Instance()->PopupFriends());
    EXPECT_FALSE(UI_Map::Instance()->m_buttonBoats->activeSelf());
}

TEST_F(FriendsButton, ShowsNoBadgeOnceItWasPressed) {
    // Here the check runs before the screen is built, the reverse of the test above: the button
    // must find the service's answer already there and start out usable.
    Quill::Save::SetBool(SaveKeys::FriendButtonPressed, true);
    ServiceIsUp();
    RunStartupCheck();
    Button_Friends& button = Build();
    EXPECT_TRUE(button.GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(Shown(button.m_friendsBadge));
}

}  // namespace
