/*
 * Checks the JSON reader and writer: which texts are accepted, how values are read back, and what
 * message and position a broken text gives. Reading is forgiving, so a missing or mismatched value
 * gives an empty value or the caller's default, whereas parsing is strict and yields no tree at
 * all on an error. Numbers get the closest look, because integers are kept exactly within 64 bits
 * and other numbers are handled as doubles. Many tests compare Dump output, which makes the order
 * of members and the form of numbers part of what is held fixed.
 */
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
    // A failed parse is recorded without leaving the function, because the ASSERT macros cannot be
    // used where a value is returned. The caller then goes on with a null value, and its own
    // checks fail too.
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
    // A lookup in a null value gives null again, so a deep path can be read without testing the
    // steps between.
    EXPECT_TRUE(root["missing"]["deeper"][3].IsNull());
    EXPECT_TRUE(root["a"][1].IsNull());
    EXPECT_TRUE(root["s"][0].IsNull());
    EXPECT_FALSE(root.Contains("missing"));
    // The default is returned for a value of the wrong kind as well as for a missing one; text is
    // not converted to a number.
    EXPECT_FLOAT_EQ(root["s"].AsFloat(7.0f), 7.0f);
    EXPECT_EQ(root["s"].AsInt(4), 4);
    EXPECT_EQ(root["a"].AsString("none"), "none");
    EXPECT_TRUE(root["s"].AsBool(true));
    EXPECT_EQ(root["s"].size(), 0u);
    EXPECT_TRUE(root["s"].Members().empty());
}

TEST(JsonTest, IntegersAreCutAndHeldInRange) {
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. Values beyond int are held at
    // its nearest end: 1e20 becomes the maximum, -1e20 the minimum.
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

    // Neither sorted nor hashed: the keys come back in the order they were written.
    EXPECT_EQ(keys, (std::vector<std::string>{"zebra", "apple", "mango"}));
    EXPECT_EQ(elements, (std::vector<int>{3, 4, 5}));
}

TEST(JsonTest, BuildsAndDumpsCompactlyInOrder) {
    Json point = Json::Object();
    point.Set("z", 1).Set("x", 2.5).Set("name", "bend").Set("on", false);
    // Setting a key that exists replaces its value and keeps its place, so z still comes first in
    // the dump, now with 3.
    point.Set("z", 3);
    Json list = Json::Array();
    // A default-built Json is null, which gives the second element of the expected text.
    list.Push(point).Push(Json()).Push(Json::Array());

    EXPECT_EQ(list.Dump(), R"([{"z":3,"x":2.5,"name":"bend","on":false},null,[]])");
}

TEST(JsonTest, DumpedTextParsesBackToTheSameTree) {
    // Written just as Dump writes, without spaces and with the same escapes, so that the texts can
    // be compared whole. The last number needs more than 32 bits.
    const std::string text = R"({"river":[{"w":10,"h":2.25}],"quote":"a \"b\"\n","big":12345678901})";

    EXPECT_EQ(ParseOrFail(text).Dump(), text);
}

struct BrokenText {
    // A std::string and not a plain C string, since some cases hold a NUL byte and give their
    // length explicitly.
    std::string text;
    std::string expected;
};

class JsonParseErrorTest : public testing::TestWithParam<BrokenText> {};

TEST_P(JsonParseErrorTest, SaysWhatIsWrongAndWhere) {
    std::string error;

    std::optional<Json> parsed = Json::Parse(GetParam().text, error);

    // No partial tree is handed out, even when the fault comes after a complete value, as in "[1]
    // [2]".
    EXPECT_FALSE(parsed.has_value());
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each is an error however lenient a reader might be about the rest: bytes
// after the value (a NUL among them), numbers, strings and escapes JSON does
// not have, text that is not UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonParseErrorTest,
    testing::Values(
        BrokenText{"{\n  \"a\": 1,\n  \"b\" 2\n}",
                   "line 3, column 7: syntax error: expected ':' after a key"},
        BrokenText{"{\"a\": 1", "line 1, column 8: syntax error"},
        BrokenText{"", "line 1, column 1: syntax error: expected a value, found the end of the text"},
        BrokenText{"[1] [2]", "line 1, column 5: syntax error: expected the end of the text, found '['"},
        BrokenText{std::string("123\0", 4),
                   "line 1, column 4: syntax error: expected the end of the text, found a NUL byte"},
        BrokenText{std::string("{}\0{\"a\": 1}", 11), "line 1, column 3: syntax error"},
        BrokenText{std::string("[\"a\0b\"]", 7), "line 1, column 4: syntax error: a control character"},
        BrokenText{"[1,]", "line 1, column 4: syntax error: expected a value, found ']'"},
        BrokenText{"{\"a\": 1,}", "line 1, column 9: syntax error: expected a key"},
        BrokenText{"{'a': 1}", "line 1, column 2: syntax error: expected a key"},
        BrokenText{"[01]", "line 1, column 3: syntax error"},
        BrokenText{"[1.]", "line 1, column 4: syntax error"},
        BrokenText{"[.5]", "line 1, column 2: syntax error"},
        BrokenText{"[-]", "line 1, column 3: syntax error"},
        BrokenText{"[1e]", "line 1, column 4: syntax error"},
        BrokenText{"[+1]", "line 1, column 2: syntax error"},
        BrokenText{"[0x10]", "line 1, column 3: syntax error"},
        BrokenText{"[NaN]", "line 1, column 2: syntax error"},
        BrokenText{"[tru]", "line 1, column 2: syntax error"},
        BrokenText{"\"abc", "line 1, column 1: syntax error"},
        BrokenText{"[\"\\x\"]", "line 1, column 3: syntax error: not an escape"},
        BrokenText{"[\"\\u12\"]", "line 1, column 3: syntax error: \\u needs four hexadecimal digits"},
        BrokenText{"[\"\\ud800\"]", "line 1, column 3: a surrogate escape"},
        BrokenText{"[\"\\udc00\\ud800\"]", "line 1, column 3: a surrogate escape"},
        BrokenText{"\"\xff\"", "line 1, column 2: a string holds bytes that are not UTF-8"},
        BrokenText{"\"\xc0\xaf\"", "line 1, column 2: a string holds bytes that are not UTF-8"},
        BrokenText{"\"\xed\xa0\x80\"", "line 1, column 2: a string holds bytes that are not UTF-8"},
        BrokenText{"\"\xf4\x90\x80\x80\"", "line 1, column 2: a string holds bytes that are not UTF-8"},
        BrokenText{"\"\xe2\x82\"", "line 1, column 2: a string holds bytes that are not UTF-8"},
        BrokenText{"{\"a\": 1, \"a\": 2}", "line 1, column 1: the key \"a\" appears twice in one object"},
        BrokenText{"[1e999]", "line 1, column 2: the number is beyond the range of a double"},
        BrokenText{"[1" + std::string(400, '0') + "]", "line 1, column 2: the number is beyond the range"},
        BrokenText{std::string(100000, '['), "nested more than 256 deep"}));

// Past a handful of members the check for a repeated key changes method.
TEST(JsonTest, AKeyRepeatedInALargeObjectIsFoundWhereverItStands) {
    // The text is left open after a comma, so either ending below completes it: one with a new
    // key, which makes 101 members, the other with k37 a second time, far from the first.
    std::string text = "{";
    for (int i = 0; i < 100; ++i) {
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    }
    std::string error;

    EXPECT_EQ(ParseOrFail(text + "\"last\": 0}").size(), 101u);
    EXPECT_FALSE(Json::Parse(text + "\"k37\": 0}", error).has_value());
    EXPECT_NE(error.find("the key \"k37\" appears twice"), std::string::npos) << error;
}

TEST(JsonTest, AcceptsEveryFormJsonAllows) {
    Json root = ParseOrFail(
        " \t\r\n{\"\": [-0, 0.5, -1.5e3, 1E+2, 2e-2, 4e-320, true, false, null],"
        " \"s\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\\u0000\xc3\xa9\"} ");

    // Numbers written with a fraction or an exponent stay doubles and are dumped with a decimal
    // point, so 1E+2 becomes 100.0, while -0 counts as an integer and loses its sign. 4e-320 is
    // smaller than the normal doubles and must still survive.
    EXPECT_EQ(root[""].Dump(), "[0,0.5,-1500.0,100.0,0.02,4e-320,true,false,null]");
    EXPECT_EQ(root["s"].AsString(), std::string("\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80\0\xc3\xa9", 17));
    // A byte order mark in front is skipped. The literal is in two pieces because the 7 would
    // otherwise be taken as a further digit of the hexadecimal escape.
    EXPECT_EQ(ParseOrFail("\xef\xbb\xbf"
                          "7")
                  .AsInt(),
              7);
}

TEST(JsonTest, ReadsNoFurtherThanTheTextItIsGiven) {
    const std::string buffer = "[12]345";

    // A string_view has no terminator, so a parser that looked past the end would find the 3 here,
    // and in the next case the closing bracket.
    EXPECT_EQ(ParseOrFail(std::string_view(buffer).substr(0, 4)).Dump(), "[12]");
    EXPECT_EQ(ParseOrFail(std::string_view(buffer).substr(1, 2)).AsInt(), 12);
    EXPECT_EQ(ParseOrFail(std::string_view("\"ab\"cd", 4)).AsString(), "ab");
}

TEST(JsonTest, IntegersWithinSixtyFourBitsAreExactAndOthersSayTheyDoNotFit) {
    Json root = ParseOrFail(
        "[9223372036854775807, -9223372036854775808, 9223372036854775808, -9223372036854775809,"
        " 100000000000000000000000, 12, 12.0, 1e3]");

    EXPECT_EQ(root[0].AsInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(root[1].AsInt64(), std::numeric_limits<int64_t>::min());
    // One above the maximum, one below the minimum, and a far larger number. IsInteger goes by how
    // the number is written, so it holds for them, while AsInt64 gives nothing instead of a
    // rounded value.
    for (size_t beyond : {2u, 3u, 4u}) {
        EXPECT_TRUE(root[beyond].IsInteger()) << beyond;
        EXPECT_EQ(root[beyond].AsInt64(), std::nullopt) << beyond;
    }
    EXPECT_DOUBLE_EQ(root[2].AsDouble(), 9223372036854775808.0);
    EXPECT_DOUBLE_EQ(root[3].AsDouble(), -9223372036854775809.0);
    EXPECT_DOUBLE_EQ(root[4].AsDouble(), 1e23);
    EXPECT_EQ(root[5].AsInt64(), 12);
    // Whole in value but written with a fraction or an exponent, 12.0 and 1e3 do not count as
    // integers.
    EXPECT_EQ(root[6].AsInt64(), std::nullopt);
    EXPECT_EQ(root[7].AsInt64(), std::nullopt);
    EXPECT_EQ(Json(7).AsInt64(), 7);
    EXPECT_EQ(Json("7").AsInt64(), std::nullopt);
    // Passing through a double would turn the first number into 9223372036854775808, so matching
    // digits show that integers are kept as such.
    EXPECT_EQ(ParseOrFail("[9223372036854775807,-9223372036854775808]").Dump(),
              "[9223372036854775807,-9223372036854775808]");
}

TEST(JsonTest, LimitsOnMembersAndValuesAreKeptToTheLetter) {
    // At most 3 members in an object and 6 values in the text. Containers count as values and keys
    // do not: "[1, 2, 3, 4, 5]" holds exactly 6, the array and its five elements. One more is
    // refused at the position of the value that goes over, here the 6 in column 17.
    const Json::Limits limits{3, 6};
    const struct {
        std::string text;
        std::string error;  // empty when the text is within the limits
    } cases[] = {
        {"{\"a\": 1, \"b\": 2, \"c\": 3}", ""},
        {"{\"a\": 1, \"b\": 2, \"c\": 3, \"d\": 4}", "line 1, column 26: an object has more than 3 members"},
        {"[1, 2, 3, 4, 5]", ""},
        {"[1, 2, 3, 4, 5, 6]", "line 1, column 17: the text holds more than 6 values"},
        {"[[], {}, [[]], \"x\"]", ""},
        {"[[], {}, [[]], \"x\", 0]", "line 1, column 21: the text holds more than 6 values"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<Json> parsed = Json::Parse(c.text, limits, error);
        EXPECT_EQ(parsed.has_value(), c.error.empty()) << c.text;
        // Compares the whole message, and on success also requires that none was written.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonTest, ParsingClearsAnEarlierError) {
    // A caller may use one string for several parses; a message from an earlier one must not look
    // like a failure of this one.
    std::string error = "left over";

    ASSERT_TRUE(Json::Parse("[]", error).has_value());

    EXPECT_TRUE(error.empty());
}

}  // namespace
