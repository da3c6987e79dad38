/*
 * Drives the local analytics, achievements, outside links and store review services directly, and
 * checks both what they answer and what they leave behind. Results are read back from files in the
 * fixture's data folder, from the services' own records such as Received() and Opened(), and from
 * captured log lines. A later run of the game is played by building another service object over
 * the same folder. OnUnlocked is shared by all achievement services, so a test that subscribes to
 * it must unsubscribe before its locals go.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocalAchievements.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalOutsideLinks.h"
#include "engine/services/LocalStoreReview.h"
#include "engine/services/OutsideLinks.h"
#include "tests/game/services/AnalyticsFile.h"
#include "tests/game/services/ServiceInstall.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::LocalAchievements;
using engine::LocalAnalytics;
using engine::LocalOutsideLinks;

class LocalServicesTest : public testsupport::GameFixture {};

// The sequence orders the events of every run of an installation: a new
// service (a new run) counts on from the lines already there.
TEST_F(LocalServicesTest, AnalyticsAppendsOneNumberedLinePerEventInTheDataFolder) {
    LocalAnalytics first;
    first.CustomEvent("LevelStart", {{"ID", std::string("Level_2")}});
    first.CustomEvent("LevelEnd", {{"ID", std::string("Level_2")}, {"Time", 38.78f}});
    // This object has sent nothing itself, yet two events are already on file, so its first event
    // must come out as seq 3.
    LocalAnalytics nextRun;
    nextRun.CustomEvent("KayakShopOpened", {});

    const std::vector<nlohmann::json> events = testsupport::AnalyticsEvents(folder.path());
    // An assertion that stops the test, because the lines below index up to events[2].
    ASSERT_EQ(events.size(), 3u);
    std::string firstLine;
    // The temporary stream lives until the end of the whole statement, long enough for getline to
    // read from it.
    std::getline(std::ifstream(folder.path() / LocalAnalytics::kFileName) >> std::ws, firstLine);
    // Compared as raw text, which also pins the key order and the absence of blanks; a comparison
    // of parsed JSON would see neither.
    EXPECT_EQ(firstLine, R"({"seq":1,"name":"LevelStart","parameters":{"ID":"Level_2"}})");
    // 38.78f is really about 38.7799988, so simply widening it to double would print a longer
    // number than 38.78.
    EXPECT_EQ(events[1]["parameters"]["Time"].dump(), "38.78") << "the float's own digits";
    EXPECT_EQ(static_cast<float>(events[1]["parameters"]["Time"].get<double>()), 38.78f);
    EXPECT_EQ(events[2]["seq"], 3);
    EXPECT_EQ(events[2]["parameters"], nlohmann::json::object());
}

TEST_F(LocalServicesTest, AchievementsAreKeptInTheDataFolderAndAnnouncedOnceWhenUnlocked) {
    std::vector<std::string> announced;
    const engine::EventToken token = LocalAchievements::OnUnlocked.Subscribe(
        [&announced](const std::string& id) { announced.push_back(id); });
    LocalAchievements service;
    std::vector<bool> answers;
    const auto answer = [&answers](bool ok) {
        answers.push_back(ok);
    };

    // Sent before the sign-in: it is answered with false and shows up in neither Received() nor
    // Stored().
    service.ReportProgress("a.before.sign-in", 100.0, answer);
    service.SignIn(answer);
    service.ReportProgress("a.half", 50.0, answer);
    service.ReportProgress("a.full", 100.0, answer);
    service.ReportProgress("a.full", 100.0, answer);
    // Raises a.half from 50 to 100, which is its first time complete, so it is announced now and
    // not at the earlier report.
    service.ReportProgress("a.half", 100.0, answer);
    // The subscriber holds a reference to the local `announced`, while the event outlives this
    // test.
    LocalAchievements::OnUnlocked.Unsubscribe(token);

    // The first false is the early report, the next true is the sign-in, and the last four are the
    // reports after it; a repeated report still succeeds.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(service.Received(), (std::vector<std::string>{"a.half", "a.full", "a.full", "a.half"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"a.full", "a.half"})) << "a repeat is no news";
    EXPECT_EQ(service.Stored(), (std::map<std::string, double>{{"a.full", 100.0}, {"a.half", 100.0}}));
    // The fresh object has not signed in, so reading the stored progress does not depend on that.
    EXPECT_EQ(LocalAchievements().Stored(), service.Stored()) << "kept in the data folder for the next run";
}

// A plain TEST without the game fixture, so no data folder is set up; the repeat must be
// recognised from memory alone.
TEST(LocalAchievementsTest, WithoutADataFolderProgressIsKeptForTheServicesLife) {
    LocalAchievements service;
    int announced = 0;
    const engine::EventToken token =
        LocalAchievements::OnUnlocked.Subscribe([&announced](const std::string&) { ++announced; });
    service.SignIn([](bool) {});
    service.ReportProgress("a.one", 100.0, [](bool) {});
    service.ReportProgress("a.one", 100.0, [](bool) {});
    LocalAchievements::OnUnlocked.Unsubscribe(token);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(service.Stored(), (std::map<std::string, double>{{"a.one", 100.0}}));
}

TEST_F(LocalServicesTest, ARefusedSignInLeavesThePlayerSignedOut) {
    LocalAchievements service(LocalAchievements::Mode::Refuses);
    // Starts as true so that a callback that is not called fails the test as well.
    bool answered = true;
    service.SignIn([&answered](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);
    EXPECT_FALSE(service.IsSignedIn());
}

TEST_F(LocalServicesTest, ADamagedAchievementsFileIsSaidAndReadAsNoProgress) {
    // Text that does not parse, valid JSON that is not an object, and an object in which one of
    // two values is not a number.
    for (const char* text : {"not json at all", "[1, 2]", R"({"a.good": 100, "a.bad": "lots"})"}) {
        SCOPED_TRACE(text);
        // The temporary stream replaces the previous text and closes at the end of the statement,
        // before the service reads the file.
        std::ofstream(folder.path() / LocalAchievements::kFileName) << text;
        engine::LogCapture log;
        const std::map<std::string, double> stored = LocalAchievements().Stored();
        // True for the third text alone: a bad entry is dropped without taking its good neighbour
        // along.
        EXPECT_EQ(stored.contains("a.good"), std::string(text).find("a.good") != std::string::npos);
        EXPECT_FALSE(stored.contains("a.bad"));
        EXPECT_TRUE(log.Contains("Ignoring")) << "said, not crashed";
    }
    // The file from the last round is still there, so the new report must be added to a.good and
    // not replace it.
    LocalAchievements service;
    service.SignIn([](bool) {});
    service.ReportProgress("a.new", 100.0, [](bool) {});
    EXPECT_EQ(service.Stored(), (std::map<std::string, double>{{"a.good", 100.0}, {"a.new", 100.0}}));
}

// The address comes from configuration and goes to another program.
TEST_F(LocalServicesTest, LinksHandOnOnlyPlainWebAddressesAndRecordThem) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Outer blanks are trimmed, but a blank or control character inside refuses the address, as do
    // another scheme and an empty host.
    const Case cases[] = {
        {"https://example.org/page", true},
        {"  http://example.org/x  ", true},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///x", false},
        {"https://a.example/x --new", false},
        {"javascript:alert(1)", false},
        {"https://a.example/\x01", false},
    };
    LocalOutsideLinks links(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        engine::LogCapture log;
        EXPECT_EQ(links.Open(c.address), c.opened);
        EXPECT_EQ(log.Contains(c.opened ? "Opening the link" : "not an http or https address"), true);
    }
    // The second address is recorded without its outer blanks, and refused ones are not recorded
    // at all.
    EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://example.org/page", "http://example.org/x"}));
    engine::LogCapture log;
    // The line break must reach the log as the four characters \x0a, or the rest of the address
    // would look like a log entry of its own.
    links.Open("https://a.example/\nforged line");
    EXPECT_TRUE(log.Contains("https://a.example/\\x0aforged line")) << "the refusal is one line";
}

TEST_F(LocalServicesTest, TheReviewOpensTheStorePageThroughTheLinksUnlessThereIsNoPrompt) {
    LocalOutsideLinks links(false);
    // The review service is not given `links`; it finds them as the installed service. Declared
    // after `links`, this is undone before they are destroyed.
    testsupport::ServiceInstall<engine::OutsideLinks> installed(links);
    engine::LocalStoreReview review;
    review.RequestReview("https://store.example/kayak");
    // Made without a prompt, so its request is neither counted nor turned into an opened link.
    engine::LocalStoreReview none(false);
    none.RequestReview("https://store.example/kayak");
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_EQ(none.Requests(), 0);
    EXPECT_EQ(links.Opened(), std::vector<std::string>{"https://store.example/kayak"});
}

}  // namespace
