/*
 * Checks the game's own layer over the engine services: event names, the review request, the two
 * ways to the maker's page, and where the page addresses come from. The fixture writes a
 * kayak.conf into the data folder and installs links that only record, so a test acts through game
 * code and then compares the recorded addresses or the analytics file with that configuration. The
 * configuration test needs no running game and reads from folders and environments of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/LocalOutsideLinks.h"
#include "engine/services/LocalStoreReview.h"
#include "game/services/Analytics.h"
#include "game/services/ButtonFacebook.h"
#include "game/services/IOSReviewRequest.h"
#include "game/services/OpenFacebook.h"
#include "game/services/ServicesConfig.h"
#include "tests/game/services/AnalyticsFile.h"
#include "tests/game/services/ConfigTable.h"
#include "tests/game/services/ServiceInstall.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Event = Analytics::Event;

class ServicesTest : public testsupport::GameFixture {
protected:
    // Written in the constructor, so the file is in place before a test body first asks for an
    // address.
    ServicesTest() { testsupport::WriteConfigFile(folder.path(), kConfig); }

    // One line has blanks around the equals sign and the other has none; both forms must be read.
    static constexpr const char* kConfig =
        "store-page-url = https://store.example/kayak\nmaker-page-url=https://social.example/quill\n";

    // Must be declared before `linksInstalled`: members are destroyed in reverse order, so the
    // service is taken out of use while it still exists.
    engine::LocalOutsideLinks links{false};
    testsupport::ServiceInstall<engine::OutsideLinks> linksInstalled{links};
};

// The service sees the member's name exactly as the enum spells it.
TEST_F(ServicesTest, EveryEventIsSentUnderItsOwnNameWithItsParameters) {
    // In the order of the enum, since the loop below turns the index into the event; an event
    // added in the middle of the enum needs its name at the same place here.
    const std::vector<std::string> names = {
        "LevelStart",
        "LevelEnd",
        "KayakShopOpened",
        "FriendPopupOpened",
        "AddFriendButtonPressed",
        "FriendsLeaderboardButtonPressed",
        "BobbinCrossPromoOpened",
        "CrossPromoSquarePressed",
        "HelmetFound",
        "PaddleFound",
    };
    for (size_t i = 0; i < names.size(); ++i) {
        Analytics::SubmitEvent(static_cast<Event>(i));
    }
    // An eleventh event, the only one with parameters; its name is taken off again below so that
    // the rest can be compared with `names`.
    Analytics::SubmitEvent(Event::HelmetFound, {{"Object", std::string("Golden Helmet")}});
    std::vector<std::string> sent = testsupport::AnalyticsNames(folder.path());
    ASSERT_EQ(sent.size(), 11u);
    sent.pop_back();
    EXPECT_EQ(sent, names);
    const std::vector<nlohmann::json> events = testsupport::AnalyticsEvents(folder.path());
    EXPECT_EQ(events[10]["parameters"], (nlohmann::json{{"Object", "Golden Helmet"}}));
    // An event sent without parameters still carries an empty object, not null.
    EXPECT_EQ(events[3]["parameters"], nlohmann::json::object());
}

TEST_F(ServicesTest, TheReviewRequestOpensTheConfiguredStorePage) {
    IOSReviewRequest::RequestReview();
    EXPECT_EQ(links.Opened(), std::vector<std::string>{"https://store.example/kayak"});
}

TEST_F(ServicesTest, WithoutAPromptTheReviewRequestIsOnlyLogged) {
    // This replaces only the review service. The recording links stay installed, so their empty
    // list shows that no page was opened.
    engine::LocalStoreReview none(false);
    testsupport::ServiceInstall<engine::StoreReview> installed(none);
    engine::LogCapture log;
    IOSReviewRequest::RequestReview();
    EXPECT_TRUE(log.Contains("Native iOS review request wasn't performed due to incompatible platform."));
    EXPECT_TRUE(links.Opened().empty());
}

TEST_F(ServicesTest, TheButtonAndTheTappedObjectBothOpenTheMakersPage) {
    engine::GameObject& object = engine::GameObject::Create("MakerPage");
    object.AddComponent<ButtonFacebook>().OpenFacebook();
    object.AddComponent<OpenFacebook>().OnTapped();
    // Two equal entries, one for each way in; a single one would mean that either the button or
    // the tapped object did nothing.
    EXPECT_EQ(links.Opened(),
              (std::vector<std::string>{"https://social.example/quill", "https://social.example/quill"}));
}

// The environment first, then kayak.conf, then the defaults; an address
// another program could be tricked with is passed over.
TEST(ServicesConfigTest, EachAddressComesFromTheFirstSourceThatHoldsAWebAddress) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* file;  // nullptr: no kayak.conf
        std::string store;
        std::string maker;
    };
    const std::string store(ServicesConfig::kDefaultStorePageURL);
    const std::string maker(ServicesConfig::kDefaultMakerPageURL);
    // The fourth case shows the fall-through: the file: address in the environment is refused, so
    // the store page comes from kayak.conf, and the maker's page, set nowhere, keeps its default.
    const Case cases[] = {
        {"nothing set", {}, nullptr, store, maker},
        {"the file", {}, "store-page-url=https://s.example/\n", "https://s.example/", maker},
        {"the environment over the file",
         {{"KAYAK_MAKER_PAGE_URL", "https://env.example/m"}},
         "maker-page-url=https://file.example/m\n",
         store,
         "https://env.example/m"},
        {"a bad environment value falls through to the file",
         {{"KAYAK_STORE_PAGE_URL", "file:///etc/passwd"}},
         "store-page-url=https://s.example/\n",
         "https://s.example/",
         maker},
        {"blanks inside", {}, "maker-page-url=https://a.example/x --new-window\n", store, maker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that one case's kayak.conf cannot answer for the next,
        // above all where the file is meant to be absent.
        testsupport::TempFolder folder;
        testsupport::WriteConfigFile(folder.path(), c.file);
        const ServicesConfig config =
            ServicesConfig::Read(testsupport::TableEnvironment(c.environment), folder.path());
        // Both addresses are checked in each case, because a value for one must leave the other
        // alone.
        EXPECT_EQ(config.storePageURL, c.store);
        EXPECT_EQ(config.makerPageURL, c.maker);
    }
}

}  // namespace
