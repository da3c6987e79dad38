/*
 * Checks how a recorded ghost is written to JSON and read back, including from text that does not
 * hold what it should. Writing rounds numbers to two decimals and brings angles into the range
 * from 0 up to 360. Reading leaves out the frames that cannot be replayed, keeps the others in
 * rising time order up to a fixed number, and logs a warning when it had to drop something. The
 * helpers build frames from Euler angles and compare angles around the full circle, since a
 * rotation may come back as another angle of the same direction.
 */
#include "game/ghost_data/GhostData.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace {

using engine::Json;
using engine::Quaternion;
using engine::Vector3;

// Rounding to two decimals, plus the float error of reading the text back.
constexpr float kJsonTolerance = 0.005f + 1e-4f;

// A parse failure is recorded without ending the test; the caller then goes on with a default Json
// value.
Json ParseOrFail(std::string_view text) {
    std::string error;
    std::optional<Json> parsed = Json::Parse(text, error);
    EXPECT_TRUE(parsed.has_value()) << error;
    return parsed.value_or(Json());
}

// Takes angles in degrees because they are easy to read in a test; the frame itself holds
// quaternions, so writing has to turn them back into angles.
GhostData::Frame MakeFrame(float time, const Vector3& position, const Vector3& boatAngles,
                           const Vector3& paddleAngles) {
    GhostData::Frame frame;
    frame.Time = time;
    frame.Position = position;
    frame.BoatRotation = Quaternion::Euler(boatAngles);
    frame.PaddleRotation = Quaternion::Euler(paddleAngles);
    return frame;
}

// Degrees between two angles the short way round, so 359.998 and 0 are close.
float AngleGap(float a, float b) {
    // std::remainder brings the difference into -180 to 180: for 359.998 and 0 it gives -0.002, so
    // the gap is 0.002 and not 359.998.
    return std::fabs(std::remainder(a - b, 360.0f));
}

void ExpectAnglesNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_LE(AngleGap(actual.x, expected.x), tolerance) << actual.x << " vs " << expected.x;
    EXPECT_LE(AngleGap(actual.y, expected.y), tolerance) << actual.y << " vs " << expected.y;
    EXPECT_LE(AngleGap(actual.z, expected.z), tolerance) << actual.z << " vs " << expected.z;
}

// The expected number is a double because the JSON value is read as one and compared exactly.
struct RoundingCase {
    float value;
    double written;
};

class GhostRounding : public testing::TestWithParam<RoundingCase> {};

// The float as held decides: 12.345f lies just above 12.345 and 2.675f just
// below 2.675, while 0.125 and 0.375 are exact halves that go to the even side.
TEST_P(GhostRounding, KeepsTwoDecimalsOfTheSinglePrecisionValue) {
    const RoundingCase& c = GetParam();
    // One value serves as time and position, and y is negated to show that rounding treats both
    // signs alike.
    GhostData::Frame frame = MakeFrame(c.value, {c.value, -c.value, c.value}, {}, {});

    const Json json = frame.ToJSON();

    // Exact equality is meant: 12.35 held as a float and widened to double would differ from 12.35
    // and fail here.
    EXPECT_EQ(json["t"].AsDouble(), c.written);
    EXPECT_EQ(json["p"]["x"].AsDouble(), c.written);
    EXPECT_EQ(json["p"]["y"].AsDouble(), -c.written);
}

// Scaled by 100 the halves are 12.5 and 37.5; the even neighbours are 12 and 38, hence 0.12 and
// 0.38.
INSTANTIATE_TEST_SUITE_P(Cases, GhostRounding,
                         testing::Values(RoundingCase{12.345f, 12.35}, RoundingCase{2.675f, 2.67},
                                         RoundingCase{0.125f, 0.12}, RoundingCase{0.375f, 0.38}));

TEST(GhostDataTest, AnglesAreWrittenInTheStorageRange) {
    // The yaw of -10 has to be written as 350. The roll of -0.001 would become 359.999 and round
    // to 360.0, which is outside the range, so 0.0 is expected.
    const GhostData::Frame leftTurn = MakeFrame(0.1f, {}, {0.0f, -10.0f, 0.0f}, {0.0f, 0.0f, -0.001f});

    const Json json = leftTurn.ToJSON();

    EXPECT_EQ(json["br"]["y"].AsDouble(), 350.0);
    EXPECT_NEAR(leftTurn.PaddleRotationEuler().z, -0.001f, 1e-4f);  // stays near 0, not near 360
    EXPECT_EQ(json["pr"]["z"].AsDouble(), 0.0);
    // Compared as text as well, since -0.0 equals 0.0 as a number but may be printed with its
    // sign.
    EXPECT_EQ(json["pr"].Dump(), R"({"x":0.0,"y":0.0,"z":0.0})");
}

TEST(GhostDataTest, WritesMembersInTheirOrderAsNumbersAndStrings) {
    GhostData ghost;
    ghost.LevelID = "Level_3";
    ghost.Boat = "Kayak_Yellow";
    ghost.Paddle = "DefaultWooden";
    ghost.Frames.push_back(
        MakeFrame(0.12f, {1.5f, -0.25f, 12.345f}, {0.0f, -10.0f, 0.0f}, {0.0f, 90.0f, 0.0f}));

    // Comparing the whole text fixes the order and spelling of the members. The helmet was never
    // set and is still written, as an empty string.
    EXPECT_EQ(ghost.ToJSON().Dump(),
              R"({"LevelID":"Level_3","Boat":"Kayak_Yellow","Helmet":"","Paddle":"DefaultWooden","Frames":[)"
              R"({"t":0.12,"p":{"x":1.5,"y":-0.25,"z":12.35},"br":{"x":0.0,"y":350.0,"z":0.0},)"
              R"("pr":{"x":0.0,"y":90.0,"z":0.0}}]})");
}

TEST(GhostDataTest, SurvivesTheJsonTextWithinTheRounding) {
    // The values cover long fractions, a large negative position and angles just beside 0 and 360,
    // where rounding can change 359.997 into 0.
    GhostData ghost;
    ghost.LevelID = "Level_7";
    ghost.Boat = "Rubber_Duck";
    ghost.Helmet = "Golden";
    ghost.Paddle = "DefaultWooden";
    ghost.Frames = {
        MakeFrame(0.12f, {0.123456f, 1.0f / 3.0f, -7.777f}, {12.3456f, 200.5f, -33.3f},
                  {-45.0f, 10.0f, 80.0f}),
        MakeFrame(0.24f, {-1000.005f, 2.675f, 0.0f}, {-0.002f, 359.997f, 0.004f}, {70.0f, -170.0f, 5.5f}),
        MakeFrame(61.38f, {55.5f, -0.3f, 812.25f}, {-60.0f, 45.0f, 179.9f}, {0.0f, 0.0f, 0.0f}),
    };

    // Goes through the text and not just the Json object, so that number formatting and parsing
    // are part of the trip.
    const GhostData read = GhostData::FromJSON(ParseOrFail(ghost.ToJSON().Dump()));

    EXPECT_EQ(read.LevelID, ghost.LevelID);
    EXPECT_EQ(read.Boat, ghost.Boat);
    EXPECT_EQ(read.Helmet, ghost.Helmet);
    EXPECT_EQ(read.Paddle, ghost.Paddle);
    ASSERT_EQ(read.Frames.size(), ghost.Frames.size());
    for (size_t i = 0; i < read.Frames.size(); ++i) {
        const GhostData::Frame& was = ghost.Frames[i];
        const GhostData::Frame& is = read.Frames[i];
        EXPECT_NEAR(is.Time, was.Time, kJsonTolerance);
        EXPECT_NEAR(is.Position.x, was.Position.x, kJsonTolerance);
        EXPECT_NEAR(is.Position.y, was.Position.y, kJsonTolerance);
        EXPECT_NEAR(is.Position.z, was.Position.z, kJsonTolerance);
        // Angles are compared instead of quaternions, because the rounding was applied to the
        // angles and the tolerance is in degrees.
        ExpectAnglesNear(is.BoatRotationEuler(), was.BoatRotationEuler(), kJsonTolerance);
        ExpectAnglesNear(is.PaddleRotationEuler(), was.PaddleRotationEuler(), kJsonTolerance);
    }
}

struct HostileGhost {
    const char* name;
    const char* text;
    // Times of the frames that must remain, in order; an empty list means that no frame is kept.
    std::vector<float> keptTimes;
    const char* warning;  // nullptr: read without a word
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const HostileGhost& c, std::ostream* out) {
    *out << c.name;
}

class GhostFromHostileJson : public testing::TestWithParam<HostileGhost> {};

TEST_P(GhostFromHostileJson, KeepsTheReplayableFramesInTimeOrder) {
    const HostileGhost& c = GetParam();
    engine::LogCapture log;

    const GhostData ghost = GhostData::FromJSON(ParseOrFail(c.text));

    ASSERT_EQ(ghost.Frames.size(), c.keptTimes.size());
    for (size_t i = 0; i < ghost.Frames.size(); ++i) {
        const GhostData::Frame& frame = ghost.Frames[i];
        EXPECT_FLOAT_EQ(frame.Time, c.keptTimes[i]);
        // For a rotation w is enough: an angle that is not finite would spread into all four
        // components through the sines and cosines.
        for (float value : {frame.Position.x, frame.Position.y, frame.Position.z, frame.BoatRotation.w,
                            frame.PaddleRotation.w}) {
            EXPECT_TRUE(std::isfinite(value));
        }
    }
    if (c.warning != nullptr) {
        EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning));
    } else {
        // Input that needs no frame dropped must be read silently, so no warning at all is
        // accepted.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
}

// An absent number reads as zero and keeps its frame, whereas a null, a text or a value beyond the
// float range (about 3.4e38) costs the frame. Times must rise strictly: of 0.2, 0.1, 0.2, 0.3 the
// second is earlier and the third equal to the last kept one, so 0.2 and 0.3 remain. Angles of
// 1e30 still fit a float; their frame is kept and must give a finite rotation.
INSTANTIATE_TEST_SUITE_P(
    Cases, GhostFromHostileJson,
    testing::Values(
        HostileGhost{"NotAnObject", R"([1, 2, 3])", {}, nullptr},
        HostileGhost{"NoFrames", R"({"LevelID": "Level_1", "Frames": []})", {}, nullptr},
        HostileGhost{"FramesMissing", R"({"LevelID": "Level_1"})", {}, nullptr},
        HostileGhost{"FramesNotAList",
                     R"({"LevelID": "Level_1", "Frames": {"t": 1}})",
                     {},
                     "Ghost of Level_1: \"Frames\" is not a list"},
        HostileGhost{"MissingNumbersReadAsZero",
                     R"({"Frames": [{}, {"t": 0.1, "p": {"y": 2}}]})",
                     {0.0f, 0.1f},
                     nullptr},
        HostileGhost{
            "FrameNotAnObject", R"({"Frames": [1, {"t": 0.1}, "frame"]})", {0.1f}, "left out 2 of 3 frames"},
        HostileGhost{
            "NumberAsText", R"({"Frames": [{"t": "0.1"}, {"t": 0.2}]})", {0.2f}, "left out 1 of 2 frames"},
        HostileGhost{"NullValue",
                     R"({"Frames": [{"t": 0.1, "p": {"x": null}}, {"t": 0.2}]})",
                     {0.2f},
                     "left out 1 of 2 frames"},
        HostileGhost{"BeyondFloatRange",
                     R"({"Frames": [{"t": 0.1, "br": {"y": 1e300}}, {"t": 1e39}, {"t": 0.3}]})",
                     {0.3f},
                     "left out 2 of 3 frames"},
        HostileGhost{"VectorNotAnObject",
                     R"({"Frames": [{"t": 0.1, "p": [1, 2, 3]}, {"t": 0.2}]})",
                     {0.2f},
                     "left out 1 of 2 frames"},
        HostileGhost{"OutOfTimeOrder",
                     R"({"Frames": [{"t": 0.2}, {"t": 0.1}, {"t": 0.2}, {"t": 0.3}]})",
                     {0.2f, 0.3f},
                     "left out 2 of 4 frames"},
        HostileGhost{"HugeAngles",
                     R"({"Frames": [{"t": 0.1, "br": {"x": -1e30, "y": 7200.5, "z": 1e30}}]})",
                     {0.1f},
                     nullptr}),
    [](const testing::TestParamInfo<HostileGhost>& info) { return std::string(info.param.name); });

// Other kinds are not converted: the number 3 does not become the text "3".
TEST(GhostDataTest, StringsOfAnotherKindReadAsEmpty) {
    const GhostData ghost = GhostData::FromJSON(
        ParseOrFail(R"({"LevelID": 3, "Boat": ["Log"], "Helmet": null, "Paddle": true, "Frames": []})"));

    EXPECT_EQ(ghost.LevelID, "");
    EXPECT_EQ(ghost.Boat, "");
    EXPECT_EQ(ghost.Helmet, "");
    EXPECT_EQ(ghost.Paddle, "");
}

TEST(GhostDataTest, AnEndlessGhostKeepsItsFirstTwentyThousandFrames) {
    Json frames = Json::Array();
    // Frame i has the time i * 0.1, so the last one kept, number 20000, is at 2000 s; this shows
    // that the end was cut off and not the beginning.
    for (int i = 1; i <= 25000; ++i) {
        frames.Push(Json::Object().Set("t", i * 0.1));
    }
    Json node = Json::Object().Set("LevelID", "Level_2");
    node.Set("Frames", std::move(frames));
    engine::LogCapture log;

    const GhostData ghost = GhostData::FromJSON(node);

    ASSERT_EQ(ghost.Frames.size(), 20000u);
    EXPECT_FLOAT_EQ(ghost.Frames.back().Time, 2000.0f);
    EXPECT_TRUE(log.Contains("Ghost of Level_2: more than 20000 frames; kept the first 20000",
                             engine::LogLevel::Warning));
}

}  // namespace
