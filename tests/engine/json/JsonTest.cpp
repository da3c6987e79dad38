#include "engine/json/Json.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Json;

Json ParseOrFail(std::string_view text) {
    std::string error;
    std::optional<Json> parsed = Json::Parse(text, error);
    EXPECT_TRUE(parsed.has_value()) << error;
    return parsed.value_or(Json());
}

TEST(JsonTest, ReadsEveryKindOfValue) {
    Json root =
        ParseOrFail(R"({"n": 2.5, "i": -3, "s": "river", "b": true, "z": null, "a": [1, 2], "o": {}})");

    EXPECT_FLOAT_EQ(root["n"].AsFloat(), 2.5f);
    EXPECT_FALSE(root["n"].IsInteger());
    EXPECT_EQ(root["i"].AsInt(), -3);
    EXPECT_TRUE(root["i"].IsInteger());
    EXPECT_EQ(root["s"].AsString(), "river");
    EXPECT_TRUE(root["b"].AsBool());
    EXPECT_TRUE(root["z"].IsNull());
    EXPECT_TRUE(root["a"].IsArray());
    EXPECT_EQ(root["a"].size(), 2u);
    EXPECT_TRUE(root["o"].IsObject());
    EXPECT_EQ(root["o"].size(), 0u);
}

TEST(JsonTest, MissingOrMismatchedValuesReadAsEmptyWithTheDefault) {
    Json root = ParseOrFail(R"({"s": "text", "a": [1]})");

    EXPECT_TRUE(root["missing"].IsNull());
    EXPECT_TRUE(root["missing"]["deeper"][3].IsNull());
    EXPECT_TRUE(root["a"][1].IsNull());
    EXPECT_TRUE(root["s"][0].IsNull());
    EXPECT_FALSE(root.Contains("missing"));
    EXPECT_FLOAT_EQ(root["s"].AsFloat(7.0f), 7.0f);
    EXPECT_EQ(root["s"].AsInt(4), 4);
    EXPECT_EQ(root["a"].AsString("none"), "none");
    EXPECT_TRUE(root["s"].AsBool(true));
    EXPECT_EQ(root["s"].size(), 0u);
    EXPECT_TRUE(root["s"].Members().empty());
}

TEST(JsonTest, IntegersAreCutAndHeldInRange) {
    Json root = ParseOrFail(R"([2.9, -2.9, 1e20, -1e20])");

    EXPECT_EQ(root[0].AsInt(), 2);
    EXPECT_EQ(root[1].AsInt(), -2);
    EXPECT_EQ(root[2].AsInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(root[3].AsInt(), std::numeric_limits<int>::min());
}

TEST(JsonTest, IteratesMembersInFileOrderAndElementsInOrder) {
    Json root = ParseOrFail(R"({"zebra": 1, "apple": 2, "mango": [3, 4, 5]})");

    std::vector<std::string> keys;
    for (const auto& [key, value] : root.Members()) {
        keys.push_back(key);
    }
    std::vector<int> elements;
    for (const Json& element : root["mango"].Elements()) {
        elements.push_back(element.AsInt());
    }

    EXPECT_EQ(keys, (std::vector<std::string>{"zebra", "apple", "mango"}));
    EXPECT_EQ(elements, (std::vector<int>{3, 4, 5}));
}

TEST(JsonTest, BuildsAndDumpsCompactlyInOrder) {
    Json point = Json::Object();
    point.Set("z", 1).Set("x", 2.5).Set("name", "bend").Set("on", false);
    point.Set("z", 3);
    Json list = Json::Array();
    list.Push(point).Push(Json()).Push(Json::Array());

    EXPECT_EQ(list.Dump(), R"([{"z":3,"x":2.5,"name":"bend","on":false},null,[]])");
}

TEST(JsonTest, DumpedTextParsesBackToTheSameTree) {
    const std::string text = R"({"river":[{"w":10,"h":2.25}],"quote":"a \"b\"\n","big":12345678901})";

    EXPECT_EQ(ParseOrFail(text).Dump(), text);
}

struct BrokenText {
    std::string text;
    std::string expected;
};

class JsonParseErrorTest : public testing::TestWithParam<BrokenText> {};

TEST_P(JsonParseErrorTest, SaysWhatIsWrongAndWhere) {
    std::string error;

    std::optional<Json> parsed = Json::Parse(GetParam().text, error);

    EXPECT_FALSE(parsed.has_value());
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonParseErrorTest,
    testing::Values(BrokenText{"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7: syntax error"},
                    BrokenText{"{\"a\": 1", "line 1, column 8: syntax error"},
                    BrokenText{"", "line 1, column 1: syntax error"}, BrokenText{"[1] [2]", "syntax error"},
                    BrokenText{"{\"a\": 1, \"a\": 2}", "the key \"a\" appears twice"},
                    BrokenText{"[1e999]", "line 1, column 2: the number is beyond the range of a double"},
                    BrokenText{std::string(100000, '['), "nested more than 256 deep"}));

TEST(JsonTest, ParsingClearsAnEarlierError) {
    std::string error = "left over";

    ASSERT_TRUE(Json::Parse("[]", error).has_value());

    EXPECT_TRUE(error.empty());
}

}  // namespace
