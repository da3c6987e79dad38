#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kShop = "UI_BoatShop/BoatShop/Content/Panel/Body/";
// The script's way to the striped kayak (the second entry) in the shop.
constexpr const char* kToStripedKayak =
    "1.0 tap Button_OpenBoatShop\n"
    "1.6 tap UI_BoatItem[2]\n";

// The boat shop in the real game, in a window on a virtual display, on an
// installation that finished the tutorial long ago and keeps the starter
// boat: a script taps the map's Boats button, the list's entries and the
// shop's buttons by name, and the store tool reads what was kept.
class KayakShopJourney : public ::testing::Test {
protected:
    void SetUp() override {
        Store("TutorialFinished", "int", "1");
        Store("HasLaunchedGameBefore", "int", "1");
        Store("OwnsBoatKayak_Yellow", "int", "1");
        Store("CurrentBoat", "text", "Kayak_Yellow");
    }

    void Store(const std::string& key, const std::string& kind, const std::string& value) {
        const auto made = Save({"set", key, kind, value});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }
    // The stored value, or empty when the key is missing.
    std::string Stored(const std::string& key) {
        const auto read = Save({"get", key});
        return read.exitCode == 0 ? read.out.substr(0, read.out.find('\n')) : "";
    }
    testsupport::ProgramOutcome Save(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.string()});
        return testsupport::RunProgram(KAYAK_SAVE_PATH, args, folder.path());
    }

    testsupport::ProgramOutcome Play(const std::string& script, const std::vector<std::string>& extra = {}) {
        const std::filesystem::path file = folder.path() / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {
            "--data-dir", data.string(), "--frames",     "2000",
            "--script",   file.string(), "--draw-every", testsupport::kDrawEvery};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunInWindow(RUN_WITH_DISPLAY, KAYAK_PATH, args, folder.path());
    }

    // Level 1 raced headless by the autopilot on this installation; its time.
    std::string RaceTime() {
        const auto run = testsupport::RunProgram(
            KAYAK_PATH, {"--headless", "--data-dir", data.string(), "--level", "1", "--autopilot"},
            folder.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::smatch time;
        EXPECT_TRUE(std::regex_search(run.out, time, std::regex(R"("finished":true,"time":([0-9.]+))")))
            << run.out;
        return time.size() > 1 ? time[1].str() : "";
    }

    // A dump's line for the shop's element at `path` showing `text`.
    static ::testing::Matcher<std::string> DumpedWithText(const std::string& path, const std::string& text) {
        return ::testing::ContainsRegex("ui: \\{\"path\":\"" + std::string(kShop) + path +
                                        "\",[^\n]*\"text\":\"" + text + "\"");
    }

    testsupport::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
};

// 500 coins buy the striped kayak (150): the balance falls by its price; the
// equip button makes it the boat in use, and the next race is paddled in it
// (its handling differs from the starter's, and so does the time).
TEST_F(KayakShopJourney, BuyingAndEquippingABoatMakesItTheNextRacesBoat) {
    // The race collects coins: the balance is set after it.
    const std::string starterTime = RaceTime();
    Store("CoinCount", "int", "500");
    const auto run = Play(std::string(kToStripedKayak) +
                          "2.4 dump-ui\n"
                          "2.5 tap Button_Buy\n"
                          "3.0 tap Button_Equip\n"
                          "4.0 dump-ui\n"
                          "4.2 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, DumpedWithText("Details/BoatName", "Kayak Striped"));
    EXPECT_THAT(run.err, DumpedWithText("State/Button_Buy/Price", "150"));
    EXPECT_EQ(Stored("CoinCount"), "350");
    EXPECT_EQ(Stored("OwnsBoatKayak_Striped"), "1");
    EXPECT_EQ(Stored("CurrentBoat"), "Kayak_Striped");
    const std::string stripedTime = RaceTime();
    EXPECT_NE(stripedTime, starterTime);
    Store("CurrentBoat", "text", "Kayak_Yellow");
    EXPECT_EQ(RaceTime(), starterTime) << "the starter races as before";
}

// A player short of coins taps buy: nothing is bought, and the shop stays
// on the boat with its price.
TEST_F(KayakShopJourney, ABuyWithTooFewCoinsIsRefused) {
    Store("CoinCount", "int", "149");
    const auto run = Play(std::string(kToStripedKayak) +
                          "2.5 tap Button_Buy\n"
                          "2.8 dump-ui\n"
                          "3.0 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Stored("CoinCount"), "149");
    EXPECT_EQ(Stored("OwnsBoatKayak_Striped"), "");
    EXPECT_EQ(Stored("CurrentBoat"), "Kayak_Yellow");
    EXPECT_THAT(run.err, HasSubstr(std::string("ui: {\"path\":\"") + kShop + "State/Button_Buy\""));
}

// The ad button beside a boat for sale, with the house ad played to its end.
TEST_F(KayakShopJourney, AWatchedAdGrantsTwentyCoins) {
    Store("CoinCount", "int", "100");
    const auto run = Play(std::string(kToStripedKayak) +
                              "2.5 tap Button_Ad\n"
                              "9.0 dump-ui\n"
                              "9.2 quit\n",
                          {"--ads", "normal"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Stored("CoinCount"), "120");
    EXPECT_THAT(run.err, HasSubstr("ui: {\"path\":\"UI_Generic/Popup_AdCompleted"));
}

}  // namespace
