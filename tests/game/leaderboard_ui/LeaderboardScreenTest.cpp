/*
 * Drives the leaderboard panel from a service answer, a cached answer or the built-in board to the
 * rows on screen, and from a press on a row's ghost button to the replay that results. The fixture
 * builds the panel and the notice layer; ShowBoard then fills both lists and runs frames until the
 * answers have arrived. Service answers and stored scores have to be in place before ShowBoard,
 * and listeners to the static ghost events before the press. Scores are whole hundredths of a
 * second, so 9000 reads 1:30.00.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/GenericLayer.h"
#include "content/ui/LeaderboardPanel.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/ghost_data/GhostData.h"
#include "game/ghost_data/Replay.h"
#include "game/leaderboard_ui/LeaderboardName.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboard_ui/UI_LeaderboardItem.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "game/progress/LevelData.h"
#include "game/save/GameSave.h"
#include "game/save/SaveKeys.h"
#include "game/social/Ghost.h"
#include "game/social/Leaderboard.h"
#include "game/social/Player.h"
#include "game/social/Social.h"
#include "game/ui/Popup_Generic.h"
#include "game/ui/UI_Generic.h"
#include "tests/game/social/EitherServiceFixture.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using engine::GameObject;
using Rows = std::vector<engine::Ref<UI_LeaderboardItem>>;

// A leaderboard panel as the screens build it, for "Level_3", over the real
// store, with the generic layer for notices, on a fixture (`Base`) with a
// social service on loopback.
template <class Base>
class PanelFixture : public Base {
protected:
    // The canvas goes on the root before the panel is built under it, and the generic layer has to
    // exist before Notice() is used. Calls into the base need `this->`, since Base is a template
    // argument and its members are not found otherwise.
    PanelFixture() {
        engine::Screen::SetSize(1280, 720);
        GameObject& root = GameObject::Create("Screen");
        content::uikit::Canvas(root, 10);
        master = &content::BuildLeaderboardPanel(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 600.0f});
        content::BuildGenericLayer(GameObject::Create("UI_Generic"));
        level = &GameObject::Create("Level3").AddComponent<LevelData>();
        level->LeaderboardID = "Level_3";
        this->Frames(1);
    }

    const Rows& Global() const { return master->m_lbGlobal->items(); }
    const Rows& Friends() const { return master->m_lbFriends->items(); }
    static std::string Name(const Rows& rows, size_t i) { return rows.at(i)->m_textName->text(); }
    static std::string Score(const Rows& rows, size_t i) { return rows.at(i)->m_textScore->text(); }

    size_t UsableGhostButtons() const {
        size_t usable = 0;
        for (const auto& item : Global()) {
            usable += item->m_buttonGhost->IsUsable() ? 1 : 0;
        }
        return usable;
    }
    // Raises the click event itself, so no pointer position or hit test is involved.
    static void Tap(UI_LeaderboardItem& row) { row.m_buttonGhost->m_button->onClick.Raise(); }
    // Fills both lists and waits for their answers and their scroll.
    void ShowBoard(bool showGhost, bool useCache) {
        master->Initialize(*level, showGhost, useCache);
        EXPECT_TRUE(this->FramesUntilSettled(10.0));
        this->Frames(10);
    }
    // Dereferences the instance without a check, so it relies on the generic layer built in the
    // constructor.
    static Popup_Generic& Notice() { return *UI_Generic::Instance()->Popup_Generic.Get(); }

    UI_LeaderboardMaster* master = nullptr;
    LevelData* level = nullptr;
};

// What the map's level popup does with the ghost events, as it will: its
// play button waits while a ghost is fetched.
struct LevelPopupStandIn {
    // The tokens are kept in the order requested, failed, ready, and the destructor relies on
    // those positions. The handlers hold `this`, so the object has to stay where it was built.
    LevelPopupStandIn() {
        tokens = {
            UI_Leaderboard::OnGhostRequested.Subscribe([this] { playEnabled = false; }),
            UI_Leaderboard::OnGhostFailed.Subscribe([this] {
                ++failures;
                playEnabled = true;
            }),
            UI_Leaderboard::OnGhostReady.Subscribe([this](LevelData& level) { started.push_back(&level); })};
    }
    // The events are static and outlive this object; a handler left behind would write through a
    // dangling `this` at a later ghost press.
    ~LevelPopupStandIn() {
        UI_Leaderboard::OnGhostRequested.Unsubscribe(tokens[0]);
        UI_Leaderboard::OnGhostFailed.Unsubscribe(tokens[1]);
        UI_Leaderboard::OnGhostReady.Unsubscribe(tokens[2]);
    }
    // A request clears it and a failure sets it again. A ready ghost leaves it cleared, since the
    // race starts instead.
    bool playEnabled = true;
    int failures = 0;
    std::vector<LevelData*> started;
    std::vector<engine::EventToken> tokens;
};

class LeaderboardScreenTest : public PanelFixture<testsupport::SocialFixture> {
protected:
    void GoOnline() {
        ServiceIsUp();
        RunStartupCheck();
    }
    void StoreBest(int score) { store().SetInt(SaveKeys::Highscore("Level_3"), score); }
    // anchoredPosition.y falls towards the bottom of the list, so the sign is turned: a larger
    // result lies further down.
    static float Top(GameObject& object) { return -engine::RectTransform::Of(object).anchoredPosition.y; }

    // A service answer of `count` rows, 20.00 s and up, and the player's rank.
    static std::string Answer(int count, int rank, const std::string& nick = "Rower") {
        std::string rows;
        // Row i scores 2000 + i, so the rows come fastest first: Answer(3, 4) gives Rower0 at
        // 20.00 s to Rower2 at 20.02 s, and rank 4 for the player. The index in the nick tells the
        // rows apart.
        for (int i = 0; i < count; ++i) {
            rows += (i ? "," : "") + std::string(R"({"nick":")") + nick + std::to_string(i) +
                    R"(","score":)" + std::to_string(2000 + i) + R"(,"discriminator":"7"})";
        }
        return R"({"leaderboard":[)" + rows + R"(],"rank":)" + std::to_string(rank) + R"(,"score":0})";
    }
};

// 25 rows and the player's far below them: the rows, the separator, then
// the player's own row with the service's rank, scrolled into view.
TEST_F(LeaderboardScreenTest, ThePlayerFarBelowComesAfterTheSeparatorWithTheServicesRank) {
    GoOnline();
    HaveUser("Ann", "0420");
    StoreBest(9000);
    service.Answer("/leaderboard/global", 200, Answer(25, 57));
    ShowBoard(true, false);

    // 25 service rows and the player's own, which goes last because 9000 is slower than the
    // slowest of them, 2024. The separator is not an item and does not count here.
    ASSERT_EQ(Global().size(), 26u);
    EXPECT_EQ(Name(Global(), 0), "1. Rower0");
    EXPECT_EQ(Name(Global(), 24), "25. Rower24");
    EXPECT_EQ(Name(Global(), 25), "57. You");
    EXPECT_EQ(Score(Global(), 25), "1:30.00");
    GameObject* separator = master->m_lbGlobal->separator();
    ASSERT_NE(separator, nullptr);
    EXPECT_GT(Top(*separator), Top(Global()[24]->gameObject()));
    EXPECT_LT(Top(*separator), Top(Global()[25]->gameObject()));
    // 0 is the bottom of the scroll range, where the last row is in view.
    EXPECT_FLOAT_EQ(master->m_lbGlobal->playerListPos(), 0.0f);
    EXPECT_FLOAT_EQ(master->m_lbGlobal->m_scrollRect->normalizedPosition().y, 0.0f);
}

struct PlayerRowCase {
    const char* name;
    int storedBest;  // 0: none
    const char* nameText;
    const char* scoreText;
};

class PlayerRow : public LeaderboardScreenTest, public ::testing::WithParamInterface<PlayerRowCase> {};

// Offline: the built-in board with the player merged in. Without a time
// the player has no rank; slower than every row, the rank 0 the offline
// board carries reads 1.
TEST_P(PlayerRow, ShowsThePlayersOwnRowOnTheOfflineBoard) {
    const PlayerRowCase& row = GetParam();
    if (row.storedBest > 0) {
        StoreBest(row.storedBest);
    }
    ShowBoard(true, false);
    // Five built-in rows and the player's, which comes last in both cases: without a time, or with
    // 5000, slower than the other five.
    ASSERT_EQ(Global().size(), 6u);
    EXPECT_EQ(Name(Global(), 5), row.nameText);
    EXPECT_EQ(Score(Global(), 5), row.scoreText);
    EXPECT_EQ(Global()[5]->m_bg->color, content::uilook::colour::Gold);
    for (const auto& item : Global()) {
        EXPECT_TRUE(item->m_buttonGhost->IsHidden()) << "offline rows offer no ghost";
    }
}

INSTANTIATE_TEST_SUITE_P(Leaderboard, PlayerRow,
                         ::testing::Values(PlayerRowCase{"NoTime", 0, "You", "---"},
                                           PlayerRowCase{"SlowerThanAll", 5000, "1. You", "0:50.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

class FriendsRows : public LeaderboardScreenTest, public ::testing::WithParamInterface<int> {};

// The add-friend button stays while the friends list has 1 or 2 rows.
TEST_P(FriendsRows, KeepTheAddFriendButtonUpToTwoRows) {
    // The parameter counts the player's own row too, so 3 stands for two cached friends. With 1
    // nothing is cached, and the own row still has to appear.
    const int others = GetParam() - 1;
    if (others > 0) {
        store().SetString(SaveKeys::CacheFriends("Level_3"), Answer(others, 0, "Pal"));
    }
    ShowBoard(false, true);
    EXPECT_EQ(Friends().size(), static_cast<size_t>(GetParam()));
    EXPECT_EQ(master->m_lbFriends->m_buttonAddFriend->activeSelf(), GetParam() <= 2);
}

INSTANTIATE_TEST_SUITE_P(Leaderboard, FriendsRows, ::testing::Values(1, 2, 3));

// A stored friends preference shows the friends list at once, as a press on
// its tab would, and notes that the player has seen it.
TEST_F(LeaderboardScreenTest, RestoresTheFriendsPreference) {
    // Has to be set before Initialize, which picks the first list by it.
    GameSave::SetFriendsPreferred(true);
    int shown = 0;
    const engine::EventToken token =
        UI_LeaderboardMaster::OnFriendsListShown.Subscribe([&shown] { ++shown; });
    master->Initialize(*level, false, false);
    // The handler refers to the local `shown`, so it has to be removed before that variable goes
    // out of scope.
    UI_LeaderboardMaster::OnFriendsListShown.Unsubscribe(token);

    EXPECT_TRUE(master->m_lbFriends->m_listParent->gameObject().activeSelf());
    EXPECT_FALSE(master->m_lbGlobal->m_listParent->gameObject().activeSelf());
    EXPECT_TRUE(master->m_buttonFriends->IsOn());
    EXPECT_FALSE(master->m_buttonGlobal->IsOn());
    EXPECT_EQ(store().GetInt(SaveKeys::HasOpenedFriendsList), 1);
    EXPECT_EQ(shown, 1);

    // Choosing the global list also clears the stored preference.
    master->SetGlobal(true);
    EXPECT_FALSE(GameSave::FriendsPreferred());
    EXPECT_TRUE(master->m_lbGlobal->m_listParent->gameObject().activeSelf());
}

class GhostFetch : public LeaderboardScreenTest {
protected:
    // No best is stored, so the player's row follows the three others without a time. A failed
    // ASSERT in here leaves this helper, not the test that called it.
    void ShowOnlineBoard() {
        GoOnline();
        HaveUser("Ann", "0420");
        service.Answer("/leaderboard/global", 200, Answer(3, 4));
        ShowBoard(true, false);
        ASSERT_EQ(Global().size(), 4u);
    }
};

TEST_F(GhostFetch, AFailedFetchMakesTheButtonsUsableAgainAndTellsThePlayerOnce) {
    ShowOnlineBoard();
    EXPECT_EQ(UsableGhostButtons(), 3u) << "the player's row without a time offers none";
    service.Answer("/ghost/get", 403, R"({"message":"No ghost for that player"})");
    LevelPopupStandIn levelPopup;
    engine::LogCapture log;
    Tap(*Global()[1]);
    // No frame has run since the press: the buttons lock and the request event is raised within
    // the click itself, which leaves no gap for a second press.
    EXPECT_EQ(UsableGhostButtons(), 0u);
    EXPECT_FALSE(levelPopup.playEnabled);
    ASSERT_TRUE(FramesUntilSettled());
    // The extra frames give a second request, error or notice time to show up before the counts
    // below.
    Frames(30);

    EXPECT_EQ(UsableGhostButtons(), 3u);
    EXPECT_TRUE(levelPopup.playEnabled);
    EXPECT_TRUE(levelPopup.started.empty());
    EXPECT_EQ(store().GetInt(SaveKeys::HasChallengedAnotherPlayer), 1);
    const auto requests = service.requestsTo("/ghost/get");
    ASSERT_EQ(requests.size(), 1u);
    // The request names the rival by nick and discriminator, without the rank that the list puts
    // in front.
    EXPECT_NE(requests[0].body.find(R"("username":"Rower1#7")"), std::string::npos) << requests[0].body;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(levelPopup.failures, 1);
    EXPECT_TRUE(Notice().IsShown());
    EXPECT_EQ(Notice().m_text->text(), "Failed to load ghost. Try another one!");
}

TEST_F(GhostFetch, AFetchedGhostIsRacedFromTheLevelPopup) {
    ShowOnlineBoard();
    service.Answer("/ghost/get", 200,
                   R"({"data":{"LevelID":"Level_3","Boat":"Kayak","Helmet":"","Paddle":"","Frames":[]}})");
    LevelPopupStandIn levelPopup;
    Tap(*Global()[0]);
    ASSERT_TRUE(FramesUntilSettled());
    ASSERT_EQ(levelPopup.started.size(), 1u);
    // Compared by address: the event passes on the very LevelData given to Initialize.
    EXPECT_EQ(levelPopup.started[0], level);
    ASSERT_TRUE(Replay::Ghost.has_value());
    EXPECT_EQ(Replay::Ghost->LevelID, "Level_3");
    EXPECT_EQ(Replay::Nick, "Rower0");
    // Replay's ghost and nick are static, so they are cleared for the tests that follow.
    Replay::Ghost.reset();
    Replay::Nick.clear();
}

// An answer no service should send: thousands of rows, a nick of 10,000
// characters, control characters, direction overrides and emoji. The list
// keeps the service's length and every name stays one line inside its
// field, with nothing hidden left in it.
TEST_F(LeaderboardScreenTest, AHostileAnswerCannotBreakTheList) {
    GoOnline();
    HaveUser("Ann", "0420");
    StoreBest(9500);
    std::string rows =
        std::string(R"({"nick":")") + std::string(10000, 'W') + R"(","score":1500,"discriminator":"1"},)" +
        R"({"nick":"a\nb\tc\u0007d\u202Eevil\u2066x","score":1600,"discriminator":"1"},)" +
        R"({"nick":"\u05E9\u05DC\u05D5\u05DD \uD83D\uDE00\uD83D\uDEA3","score":1700,"discriminator":"1"})";
    // Together with the three above this makes 3003 rows, the last at 4799. The player's 9500 is
    // slower still, so the own row comes after the 25 that are kept.
    for (int i = 0; i < 3000; ++i) {
        rows += R"(,{"nick":"R)" + std::to_string(i) + R"(","score":)" + std::to_string(1800 + i) +
                R"(,"discriminator":"2"})";
    }
    service.Answer("/leaderboard/global", 200, R"({"leaderboard":[)" + rows + R"(],"rank":4000,"score":0})");
    ShowBoard(false, false);

    ASSERT_EQ(Global().size(), 26u);
    EXPECT_EQ(Name(Global(), 25), "4000. You");
    for (const auto& item : Global()) {
        engine::Text& name = *item->m_textName;
        const std::string& text = name.text();
        SCOPED_TRACE(text.substr(0, 40));
        const float field = engine::RectTransform::Of(name.gameObject()).sizeDelta.x;
        EXPECT_LE(LeaderboardName::Width(text, name.font(), name.fontSize), field + 0.5f);
        // Next moves i past the code point it decodes, so the loop has no step of its own.
        for (size_t i = 0; i < text.size();) {
            const char32_t codepoint = engine::utf8::Next(text, i);
            EXPECT_FALSE(LeaderboardName::IsHidden(codepoint))
                << std::hex << static_cast<uint32_t>(codepoint);
        }
    }
    EXPECT_EQ(Name(Global(), 0).substr(0, 6), "1. WWW");
    // The ellipsis takes three bytes in UTF-8, hence the last three bytes of the shortened name.
    EXPECT_EQ(Name(Global(), 0).substr(Name(Global(), 0).size() - 3), "\u2026");
    // The newline, tab, bell and two direction marks drop out without leaving a gap.
    EXPECT_EQ(Name(Global(), 1), "2. abcdevilx");
    // The body font draws Hebrew and the grinning face, not the rowing boat.
    EXPECT_EQ(Name(Global(), 2), "3. \u05E9\u05DC\u05D5\u05DD \U0001F600?");
}

// The ghost buttons against the real kayak-social: Cyan holds a time and a
// ghost, Dot a time only; the local player, Ann, has no time yet.
class GhostFromTheService : public PanelFixture<testsupport::EitherServiceFixture> {
protected:
    using Send = std::function<void(QuillSocial::SuccessCallback, QuillSocial::ErrorCallback)>;

    // Turns a call with callbacks into a step that waits: it starts the request, then runs frames
    // until one of the callbacks has answered. An error ends the wait too, so it is reported with
    // its own message rather than as a timeout.
    void Await(const Send& send) {
        bool answered = false;
        send([&answered](const QuillSocial::Success&) { answered = true; },
             [&answered](const QuillSocial::Error& error) {
                 answered = true;
                 ADD_FAILURE() << error.message;
             });
        ASSERT_TRUE(FramesUntil([&answered] { return answered; }, 5.0));
    }

    // The service keeps a ghost whose last frame matches the best time, 45.67 s.
    static GhostData RunOf4567() {
        GhostData ghost;
        ghost.LevelID = "Level_3";
        ghost.Boat = "Kayak_Yellow";
        // Frames lie 0.12 s apart, starting at 0.12 s. 380 * 0.12 = 45.60 still fits below 45.67
        // and 381 * 0.12 = 45.72 does not, so there are 380 frames and the last is less than one
        // interval before the best time.
        for (int i = 1; static_cast<float>(i) * 0.12f <= 45.67f; ++i) {
            GhostData::Frame frame;
            frame.Time = static_cast<float>(i) * 0.12f;
            ghost.Frames.push_back(frame);
        }
        return ghost;
    }
};

TEST_P(GhostFromTheService, AMissingGhostIsToldOnceAndAStoredOneIsRaced) {
    RunStartupCheck();
    ASSERT_TRUE(QuillSocial::Social::IsInitialized());
    // A created player becomes the current one, and the ghost and scores that follow belong to
    // that player. The order therefore matters: Cyan's ghost and time, then Dot's time, and Ann
    // last so that she is the local player.
    Await([](auto ok, auto fail) { QuillSocial::Player::CreatePlayer("Cyan", ok, fail); });
    Await([](auto ok, auto fail) { QuillSocial::Ghost::Put("Level_3", RunOf4567().ToJSON(), ok, fail); });
    Await([](auto ok, auto fail) { QuillSocial::Leaderboard::Submit(4567, "Level_3", ok, fail); });
    Await([](auto ok, auto fail) { QuillSocial::Player::CreatePlayer("Dot", ok, fail); });
    Await([](auto ok, auto fail) { QuillSocial::Leaderboard::Submit(5000, "Level_3", ok, fail); });
    Await([](auto ok, auto fail) { QuillSocial::Player::CreatePlayer("Ann", ok, fail); });
    ShowBoard(true, false);
    ASSERT_EQ(Global().size(), 3u);
    EXPECT_EQ(Name(Global(), 0), "1. Cyan");
    EXPECT_EQ(Name(Global(), 1), "2. Dot");
    EXPECT_EQ(Name(Global(), 2), "You");
    // Cyan and Dot have times and so offer a button, whether or not a ghost is stored. That Dot
    // has none comes out when it is fetched.
    EXPECT_EQ(UsableGhostButtons(), 2u);

    LevelPopupStandIn levelPopup;
    engine::LogCapture log;
    Tap(*Global()[1]);
    EXPECT_FALSE(levelPopup.playEnabled);
    ASSERT_TRUE(FramesUntilSettled());
    Frames(30);
    EXPECT_EQ(UsableGhostButtons(), 2u);
    EXPECT_TRUE(levelPopup.playEnabled);
    EXPECT_EQ(levelPopup.failures, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Notice().m_text->text(), "Failed to load ghost. Try another one!");

    Tap(*Global()[0]);
    ASSERT_TRUE(FramesUntilSettled());
    ASSERT_EQ(levelPopup.started.size(), 1u);
    ASSERT_TRUE(Replay::Ghost.has_value());
    // The 380 frames went to the service as JSON, and the same number must come back.
    EXPECT_EQ(Replay::Ghost->Frames.size(), RunOf4567().Frames.size());
    EXPECT_EQ(Replay::Nick, "Cyan");
    Replay::Ghost.reset();
    Replay::Nick.clear();
}

INSTANTIATE_TEST_SUITE_P(Leaderboard, GhostFromTheService, ::testing::Values(testsupport::ServiceKind::Real),
                         testsupport::ServiceKindName);

}  // namespace
