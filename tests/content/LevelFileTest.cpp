/*
 * Checks how level files in JSON become level descriptions, and how faults in them are reported.
 * The shipped files and the designers' example must load without a problem. The other tests mostly
 * start from one small, valid level text: they read its values, compare its omitted fields with
 * the components' own defaults, or swap a piece of it to make a broken level. A refused file gives
 * no description and adds messages to the caller's list, each with the file name and the path of
 * the faulty field.
 */
#include "content/levels/LevelFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/GrabbingObject.h"
#include "game/level_objects/MoveThroughWaypoints.h"
#include "game/level_objects/Trigger_Explosion.h"
#include "game/level_objects/Trigger_SpeedBoostForward.h"
#include "game/level_objects/Whirlpool.h"
#include "tests/support/GameFixture.h"

namespace {

using content::LevelDescription;
using content::LevelFile;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Goes up from this source file: the first parent is its folder, the second the tests folder, the
// third the project root. Moving the file to another depth breaks the path.
const std::filesystem::path kLevelFolder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "levels";

// Each object kind appears once with only what it must have, so everything
// else reads as its default.
const std::string kSmallLevel = R"({
  "index": 3,
  "starLimit1": 60, "starLimit2": 50, "starLimit3": 40,
  "theme": "Swamp",
  "centreLine": [{"position": [0, 0, 0]}, {"position": [0, 0, 100], "width": 12}],
  "racingLine": [[0, 0, 0], [3, 0, 50], [0, 0, 100]],
  "camera": {
    "prewarm": {"offset": [0, 3, -6], "followSpeed": [4, 4, 4], "lookAtOffset": [0, 0.5, 4]},
    "running": {"offset": [0, 4, -7], "followSpeed": [3, 5, 5], "lookAtOffset": [0, 0.5, 6]},
    "levelEnd": {"offset": [3, 3, 5], "followSpeed": [2, 2, 2], "lookAtOffset": [0, 0.5, 0]}
  },
  "finish": {"position": [0, 0, 90]},
  "kayak": {"position": [0, 0.3, 0]},
  "objects": [
    {"type": "geyser", "position": [1, 0, 30], "blowTime": 1.5},
    {"type": "mover", "waypoints": [{"position": [0, 0, 40]}, {"position": [4, 0, 40], "moveTime": 2}]},
    {"type": "coinGroup", "members": [[0, 0.5, 50], [1, 0.5, 51], [2, 0.5, 52], [3, 0.5, 53], [4, 0.5, 54]]},
    {"type": "whirlpool", "position": [0, 0, 60]},
    {"type": "boostPad", "position": [0, 0, 65]},
    {"type": "explosive", "position": [2, 0, 70]},
    {"type": "grabber", "position": [-4, 0, 75]},
    {"type": "hiddenPrize", "position": [5, 1, 80], "helmet": "Golden"},
    {"type": "island", "position": [-2, 0, 85], "rotationY": 10}
  ]
})";

// Swaps only the first occurrence, so the piece to replace must be long enough to be the right
// one: the origin point alone would match the centre line before the racing line. A piece that is
// not found fails the test, since otherwise an unbroken level would be parsed. The check is not
// fatal because fatal ones need a function returning void, so the text is returned unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the small level has no " << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Adds up the straight stretches between neighbouring points. Starting at 1 keeps the index before
// it valid, and a river of no points or one has length 0.
float RiverLength(const LevelDescription& level) {
    float length = 0.0f;
    for (std::size_t i = 1; i < level.centreLine.size(); ++i) {
        length += engine::Vector3::Distance(level.centreLine[i - 1].position, level.centreLine[i].position);
    }
    return length;
}

// The parameter is a file name within the level folder.
class ShippedLevelTest : public testing::TestWithParam<const char*> {};

TEST_P(ShippedLevelTest, LoadsWithoutProblemsAndIsAShortRiverWithCoins) {
    std::vector<std::string> problems;

    std::optional<LevelDescription> level = LevelFile::Load(kLevelFolder / GetParam(), problems);

    // Fatal, since the checks below read the level, and an empty optional must not be
    // dereferenced.
    ASSERT_TRUE(level.has_value());
    // A level that loads must also leave the list empty, so nothing is reported while the file is
    // accepted.
    EXPECT_THAT(problems, ElementsAre());
    EXPECT_GE(RiverLength(*level), 120.0f);
    EXPECT_LE(RiverLength(*level), 250.0f);
    EXPECT_FALSE(level->coins.empty());
}

// Only the files named here are covered; a new level file has to be added to the list.
INSTANTIATE_TEST_SUITE_P(Files, ShippedLevelTest, testing::Values("tutorial.json", "level1.json"));

TEST(LevelFileTest, TheExampleForDesignersLoads) {
    // If the guide cannot be opened, the text stays empty and the check for the opening fence
    // fails.
    std::ifstream readme(kLevelFolder / "README.md");
    std::stringstream text;
    text << readme.rdbuf();
    const std::string guide = text.str();
    // Takes the first JSON block of the guide; later ones are not tested.
    const std::size_t start = guide.find("```json\n");
    // Searching from one character on cannot match the opening fence again, as only two of its
    // backticks remain, so this finds the closing one.
    const std::size_t end = guide.find("```", start + 1);
    // Must come before the substring is cut: a missing fence gives npos, and the arithmetic on it
    // would wrap round.
    ASSERT_NE(start, std::string::npos);
    std::vector<std::string> problems;

    std::optional<LevelDescription> level =
        LevelFile::Parse(guide.substr(start + 8, end - start - 8), "README.md", problems);

    EXPECT_TRUE(level.has_value());
    EXPECT_THAT(problems, ElementsAre());
}

// The file holds no leaderboard name; the parser makes it from the index, so 3 gives Level_3.
TEST(LevelFileTest, ReadsTheValuesAndNamesTheLeaderboardAfterTheIndex) {
    std::vector<std::string> problems;

    std::optional<LevelDescription> level = LevelFile::Parse(kSmallLevel, "level3.json", problems);

    ASSERT_TRUE(level.has_value()) << testing::PrintToString(problems);
    EXPECT_EQ(level->index, 3);
    EXPECT_EQ(level->leaderboardId, "Level_3");
    EXPECT_EQ(level->theme, content::LevelThemeType::Swamp);
    EXPECT_FLOAT_EQ(level->starLimit2, 50.0f);
    EXPECT_EQ(level->camera.running.offset, engine::Vector3(0.0f, 4.0f, -7.0f));
    EXPECT_FLOAT_EQ(level->centreLine[1].width, 12.0f);
    // at() throws when an object was not read, so a missing one fails the test instead of being
    // read out of bounds.
    EXPECT_FLOAT_EQ(level->geysers.at(0).blowTime, 1.5f);
    EXPECT_EQ(level->movers.at(0).waypoints.at(1).position, engine::Vector3(4.0f, 0.0f, 40.0f));
    EXPECT_EQ(level->coinGroups.at(0).members.size(), 5u);
    EXPECT_EQ(level->prizes.at(0).helmet, "Golden");
    EXPECT_EQ(level->racingLine.at(1), engine::Vector3(3.0f, 0.0f, 50.0f));
    EXPECT_FLOAT_EQ(level->islands.at(0).placement.rotationY, 10.0f);
    // The small level gives its island no size, so this is the default that the parser fills in.
    EXPECT_EQ(level->islands.at(0).size, engine::Vector3(4.0f, 1.5f, 12.0f));
}

// Unlike the parsing tests, this one creates real components on a game object, so it runs on the
// game fixture.
class LevelFileDefaultsTest : public testsupport::GameFixture {};

// The defaults exist twice, in the level description and in the components, and this keeps them
// equal: whoever changes one must change the other. The comparisons are exact, so both must hold
// the same float value. The small level leaves out every field compared here; the geyser's blow
// time, which it sets, is not among them.
TEST_F(LevelFileDefaultsTest, OptionalFieldsTakeTheComponentsDefaults) {
    std::vector<std::string> problems;
    const LevelDescription level = LevelFile::Parse(kSmallLevel, "level3.json", problems).value();
    // One object carries all the components. No step is taken, so their fields still hold the
    // values they had when added.
    engine::GameObject& object = engine::GameObject::Create("Defaults");

    const auto& geysir = object.AddComponent<Geysir>();
    EXPECT_EQ(level.geysers[0].areaOfEffect, geysir.m_areaOfEffect);
    EXPECT_EQ(level.geysers[0].blowForce, geysir.m_blowForce);
    EXPECT_EQ(level.geysers[0].slowDownMultiplier, geysir.m_slowDownMultiplier);
    const auto& whirlpool = object.AddComponent<Whirlpool>();
    EXPECT_EQ(level.whirlpools[0].attractionForce, whirlpool.m_attractionForce);
    EXPECT_EQ(level.whirlpools[0].torque, whirlpool.m_torque);
    EXPECT_EQ(level.whirlpools[0].maxAngularVelocity, whirlpool.m_maxAngularVelocity);
    const auto& pad = object.AddComponent<Trigger_SpeedBoostForward>();
    EXPECT_EQ(level.boostPads[0].force, pad.m_force);
    EXPECT_EQ(level.boostPads[0].time, pad.m_time);
    EXPECT_EQ(level.boostPads[0].rotationHelper, pad.m_rotationHelper);
    const auto& explosion = object.AddComponent<Trigger_Explosion>();
    EXPECT_EQ(level.explosives[0].minIntervalBetweenExplosions, explosion.m_minIntervalBetweenExplosions);
    const auto& grabber = object.AddComponent<GrabbingObject>();
    EXPECT_EQ(level.grabbers[0].springForce, grabber.m_springForce);
    EXPECT_EQ(level.grabbers[0].grabTime, grabber.m_grabTime);
    EXPECT_EQ(level.grabbers[0].grabDistance, grabber.m_grabDistance);
    EXPECT_EQ(level.grabbers[0].distanceToLookAtPlayer, grabber.m_distanceToLookAtPlayer);
    EXPECT_EQ(level.grabbers[0].grabEndPushForce, grabber.m_grabEndPushForce);
    const auto& mover = object.AddComponent<MoveThroughWaypoints>();
    // The two types are separate enums compared by number, so their entries must keep the same
    // order.
    EXPECT_EQ(static_cast<int>(level.movers[0].type), static_cast<int>(mover.m_type));
    EXPECT_EQ(level.movers[0].rotationSpeed, mover.m_rotationSpeed);
    // The first waypoint has only a position; the second sets its own move time of 2 and could not
    // show the default.
    EXPECT_EQ(level.movers[0].waypoints[0].moveTime, Waypoint{}.MoveTime);
    EXPECT_EQ(level.movers[0].waypoints[0].delay, Waypoint{}.Delay);
}

// One way to spoil the small level: the text in from is replaced by to. An empty to removes the
// piece.
struct BrokenLevel {
    std::string fault;
    std::string from;
    std::string to;
    std::string expected;  // the start of the one problem reported
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failure then names the fault instead of dumping the struct.
void PrintTo(const BrokenLevel& broken, std::ostream* out) {
    *out << broken.fault;
}

class BrokenLevelTest : public testing::TestWithParam<BrokenLevel> {};

// The match demands exactly one problem, so a fault must not set off further ones: with the type
// misspelt as geyzer, the object's blowTime must not be reported as unknown too. Only the start of
// the message is compared, so the list of known types may grow behind geyser.
TEST_P(BrokenLevelTest, IsRefusedWithOneProblemSayingWhereAndWhat) {
    std::vector<std::string> problems;

    std::optional<LevelDescription> level =
        LevelFile::Parse(Replaced(kSmallLevel, GetParam().from, GetParam().to), "level3.json", problems);

    EXPECT_FALSE(level.has_value());
    EXPECT_THAT(problems, ElementsAre(StartsWith(GetParam().expected)));
}

// Indices in the expected paths count from zero in the order of the small level: objects[0] is the
// geyser, objects[7] the hidden prize, objects[8] the island. Faults of number are made by
// removing entries, so the coin group of five drops to four and the racing line of three points to
// one. A syntax error is reported where reading stops, not where the fault lies: without the comma
// after the index, that is the next field, on the text's third line behind two spaces. The last
// case replaces the whole text.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevelTest,
    testing::Values(
        BrokenLevel{"unknown object type", R"("type": "geyser")", R"("type": "geyzer")",
                    "level3.json: objects[0].type: unknown object type 'geyzer'; expected one of geyser, "},
        BrokenLevel{"missing required field", R"("finish": {"position": [0, 0, 90]},)", "",
                    "level3.json: finish: missing required field"},
        BrokenLevel{"missing required field of an object", R"("type": "geyser", "position": [1, 0, 30],)",
                    R"("type": "geyser",)", "level3.json: objects[0].position: missing required field"},
        BrokenLevel{"number given as text", R"("starLimit1": 60)", R"("starLimit1": "60")",
                    "level3.json: starLimit1: expected a number, found a string"},
        BrokenLevel{"vector of two", R"("kayak": {"position": [0, 0.3, 0]})",
                    R"("kayak": {"position": [0, 0.3]})",
                    "level3.json: kayak.position: expected [x, y, z] with three numbers, found a list of 2"},
        BrokenLevel{"object given as list", R"("finish": {"position": [0, 0, 90]})",
                    R"("finish": [0, 0, 90])", "level3.json: finish: expected an object, found a list of 3"},
        BrokenLevel{"fractional index", R"("index": 3)", R"("index": 3.5)",
                    "level3.json: index: expected a whole number, found 3.5"},
        BrokenLevel{
            "unknown theme", R"("Swamp")", R"("Desert")",
            "level3.json: theme: unknown theme 'Desert'; expected one of Jungle, Winter, Volcanic, Swamp"},
        BrokenLevel{"star limits out of order", R"("starLimit3": 40)", R"("starLimit3": 55)",
                    "level3.json: starLimit3: must not be above starLimit2 (55 > 50)"},
        BrokenLevel{"coin group of four", R"([0, 0.5, 50], )", "",
                    "level3.json: objects[2].members: needs at least 5 entries, found 4"},
        BrokenLevel{"one waypoint", R"({"position": [0, 0, 40]}, )", "",
                    "level3.json: objects[1].waypoints: needs at least 2 entries, found 1"},
        BrokenLevel{"blow time of zero", R"("blowTime": 1.5)", R"("blowTime": 0)",
                    "level3.json: objects[0].blowTime: must be above 0, found 0"},
        BrokenLevel{"negative move time", R"("moveTime": 2)", R"("moveTime": -1)",
                    "level3.json: objects[1].waypoints[1].moveTime: must be above 0, found -1"},
        BrokenLevel{"one centre line point", R"({"position": [0, 0, 0]}, )", "",
                    "level3.json: centreLine: needs at least 2 entries, found 1"},
        BrokenLevel{"width of zero", R"("width": 12)", R"("width": 0)",
                    "level3.json: centreLine[1].width: must be above 0, found 0"},
        BrokenLevel{"slow-down beyond one", R"("blowTime": 1.5)",
                    R"("blowTime": 1.5, "slowDownMultiplier": 1.5)",
                    "level3.json: objects[0].slowDownMultiplier: must be from 0 to 1, found 1.5"},
        BrokenLevel{"prize without a prize", R"(, "helmet": "Golden")", "",
                    "level3.json: objects[7]: a hidden prize needs a helmet, a paddle or both"},
        BrokenLevel{
            "prize the catalogue lacks", R"("helmet": "Golden")", R"("helmet": "Silver")",
            "level3.json: objects[7].helmet: unknown helmet 'Silver'; expected one of DefaultRed, Golden"},
        BrokenLevel{
            "prize of another kind", R"("helmet": "Golden")", R"("paddle": "DefaultRed")",
            "level3.json: objects[7].paddle: unknown paddle 'DefaultRed'; expected one of DefaultWooden, "
            "Golden"},
        BrokenLevel{"racing line of one point", R"([0, 0, 0], [3, 0, 50], )", "",
                    "level3.json: racingLine: needs at least 2 entries, found 1"},
        BrokenLevel{"racing line point of two numbers", R"([3, 0, 50])", "[3, 50]",
                    "level3.json: racingLine[1]: expected [x, y, z] with three numbers, found a list of 2"},
        BrokenLevel{"flat island", R"("rotationY": 10})", R"("rotationY": 10, "size": [4, 0, 12]})",
                    "level3.json: objects[8].size: must be above 0 in x, y and z, found [4, 0, 12]"},
        BrokenLevel{"island without a place", R"("type": "island", "position": [-2, 0, 85], )",
                    R"("type": "island", )", "level3.json: objects[8].position: missing required field"},
        BrokenLevel{"misspelt field", R"("kayak": {"position": [0, 0.3, 0]})",
                    R"("kayak": {"position": [0, 0.3, 0], "maxSpeeed": 7})",
                    "level3.json: kayak.maxSpeeed: unknown field"},
        BrokenLevel{"field of another object type", R"("type": "whirlpool", )",
                    R"("type": "whirlpool", "blowTime": 2, )",
                    "level3.json: objects[3].blowTime: unknown field"},
        BrokenLevel{"syntax error", R"("index": 3,)", R"("index": 3)",
                    "level3.json: line 3, column 3: syntax error"},
        BrokenLevel{"not an object", kSmallLevel, "[]",
                    "level3.json: top level: expected an object, found a list of 0"}));

// One parse must gather every problem instead of stopping at the first. Four edits give five
// problems, since the centre line edit holds both a bad width and an unknown field. The order is
// checked as well: star limits, centre line, then objects in turn.
TEST(LevelFileTest, ReportsAndLogsEveryProblemOfAFile) {
    engine::LogCapture capture;
    std::string text = Replaced(kSmallLevel, R"("type": "geyser")", R"("type": "geyzer")");
    // Lowers the first limit below the second, 50 > 30. The third, 40, is still under the second
    // and adds no problem of its own.
    text = Replaced(text, R"("starLimit1": 60)", R"("starLimit1": 30)");
    text = Replaced(text, R"("width": 12)", R"("width": -2, "depth": 3)");
    // Leaves the mover with one waypoint. It must still be reported as objects[1], so the object
    // of unknown type before it neither ends the reading nor shifts the count.
    text = Replaced(text, R"({"position": [0, 0, 40]}, )", "");
    // Holds an entry from before, to show that the parser adds to the caller's list and does not
    // clear it.
    std::vector<std::string> problems{"other.json: an earlier problem"};

    std::optional<LevelDescription> level = LevelFile::Parse(text, "level3.json", problems);

    EXPECT_FALSE(level.has_value());
    EXPECT_THAT(problems,
                ElementsAre("other.json: an earlier problem",
                            "level3.json: starLimit2: must not be above starLimit1 (50 > 30)",
                            "level3.json: centreLine[1].width: must be above 0, found -2",
                            "level3.json: centreLine[1].depth: unknown field",
                            StartsWith("level3.json: objects[0].type: unknown object type 'geyzer'"),
                            "level3.json: objects[1].waypoints: needs at least 2 entries, found 1"));
    // The problems also go to the log as errors; one message from the middle of the list stands
    // for the rest.
    EXPECT_TRUE(capture.Contains("level3.json: centreLine[1].depth: unknown field", engine::LogLevel::Error));
}

// A missing file is reported like any other problem, with an empty result and one message, not by
// an exception.
TEST(LevelFileTest, AFileThatCannotBeReadIsAProblem) {
    std::vector<std::string> problems;

    std::optional<LevelDescription> level = LevelFile::Load(kLevelFolder / "no-such-level.json", problems);

    EXPECT_FALSE(level.has_value());
    // Matches a part of the message, so whatever stands before the file name does not matter.
    EXPECT_THAT(problems, ElementsAre(HasSubstr("no-such-level.json: cannot be read")));
}

}  // namespace
