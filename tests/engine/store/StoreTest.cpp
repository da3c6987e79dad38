/*
 * Exercises the store through its public calls on a real file in a folder of its own per test. The
 * early tests cover single values, keys, listing and arrays; the later ones look at what reaches
 * the file, by using two stores at once, reopening, waiting for the log to be folded, killing the
 * process and making a write fail. Tests that need to die or limit their process do so in a forked
 * child, and the parent then reopens the file to see what was kept.
 */
#include "engine/store/Store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreError.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Values that a detour through text or an ordinary comparison could lose: a negative zero,
// subnormals, both ends of the range, the infinities and NaN.
constexpr float kAwkwardFloats[] = {
    -0.0f,
    0.1f,
    -1.5f,
    std::numeric_limits<float>::denorm_min(),
    -1e-40f,
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
};

// Floats compared as bit patterns, so -0 differs from 0 and NaN equals itself.
std::vector<uint32_t> Bits(std::span<const float> values) {
    std::vector<uint32_t> bits;
    for (float value : values) {
        bits.push_back(std::bit_cast<uint32_t>(value));
    }
    return bits;
}

// Each vector gives three words in the order x, y, z, so a mismatch at index 7 is the y of the
// third vector.
std::vector<uint32_t> Bits(std::span<const Vector3> values) {
    std::vector<uint32_t> bits;
    for (const Vector3& value : values) {
        for (float component : {value.x, value.y, value.z}) {
            bits.push_back(std::bit_cast<uint32_t>(component));
        }
    }
    return bits;
}

// A ghost run's worth of values, cycling through every awkward float.
std::vector<float> GhostFloats() {
    // The first eleven slots hold the awkward floats once each. From index 11 on the values climb
    // in steps of 0.1, from about -18.9 to about 39.9 at index 599.
    std::vector<float> values(600);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = i < std::size(kAwkwardFloats) ? kAwkwardFloats[i] : static_cast<float>(i) * 0.1f - 20.0f;
    }
    return values;
}

// Each point mixes three places in the same list, so the awkward floats turn up in x and z and,
// with their sign flipped, in y. The modulo wraps at the end: point 599 takes its y from slot 0
// and its z from slot 6. The result is the same on each call, so tests can build it again after
// reopening.
std::vector<Vector3> GhostPath() {
    std::vector<float> floats = GhostFloats();
    std::vector<Vector3> path;
    for (size_t i = 0; i < floats.size(); ++i) {
        path.push_back({floats[i], -floats[(i + 1) % floats.size()], floats[(i + 7) % floats.size()]});
    }
    return path;
}

// Runs `body` in a forked child and returns its wait status. The child never
// returns into the test framework; an exception in it ends it with status 99.
int RunInChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // Stays at 99 when the body throws, which keeps an unexpected exception apart from the
        // codes a body returns itself.
        int code = 99;
        try {
            code = body();
        } catch (const std::exception&) {
        }
        // Unlike exit, this skips exit handlers and does not flush buffered output inherited from
        // the parent, which would otherwise be printed twice.
        _exit(code);
    }
    int status = 0;
    // The result is a raw wait status, so callers must take it apart with WIFEXITED or WIFSIGNALED
    // before reading a code or signal from it.
    waitpid(child, &status, 0);
    return status;
}

// Joins key, kind and value with single spaces, as in "Version int 2". An empty array has no value
// text, so its line ends in a space.
std::string Describe(const StoreEntry& entry) {
    return entry.key + " " + entry.KindName() + " " + entry.value;
}

class StoreTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    std::filesystem::path file = DataFolder::SettingsFile(folder.path());
};

TEST_F(StoreTest, ValuesComeBackAsWrittenByKind) {
    Store store(file);
    // The explicit length of 10 keeps the part after the NUL; without it the string would end at
    // "nul".
    const std::vector<std::string> texts = {"", "plain", "tab\tand\nnewline", "Ünïcödé 🛶",
                                            std::string("nul\0inside", 10)};
    for (const std::string& text : texts) {
        store.SetString("text", text);
        EXPECT_EQ(store.GetString("text"), text);
    }
    for (int32_t number :
         {std::numeric_limits<int32_t>::min(), -1, 0, 2, std::numeric_limits<int32_t>::max()}) {
        // The default of 7 is none of the numbers tried, so a read that fell back to the default
        // would fail the check. The float loop uses 7 in the same way.
        store.SetInt("int", number);
        EXPECT_EQ(store.GetInt("int", 7), number);
    }
    for (float number : kAwkwardFloats) {
        store.SetFloat("float", number);
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("float", 7.0f)), std::bit_cast<uint32_t>(number));
    }
}

TEST_F(StoreTest, MissingKeysReadAsTheDefaults) {
    LogCapture capture;
    Store store(file);
    // Filled beforehand to show that reading a missing key empties the caller's vector instead of
    // leaving old values in it.
    std::vector<float> reused{1.0f, 2.0f};
    store.GetFloatArray("missing", reused);

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_TRUE(store.GetFloatArray("missing").empty());
    EXPECT_TRUE(store.GetVector3Array("missing").empty());
    EXPECT_TRUE(reused.empty());
    EXPECT_FALSE(store.Find("missing"));
    // An absent key is an ordinary answer and must not be logged as an error.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// One key is rewritten with one kind after another. A getter of a different kind returns its
// default and converts nothing: after SetInt of 3, GetFloat gives -1 and not 3. Each write
// replaces the row, so one entry remains at the end.
TEST_F(StoreTest, AKeyHoldsOnlyItsLatestValueAndKind) {
    Store store(file);
    store.SetInt("key", 5);
    store.SetString("key", "five");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "five");

    store.SetFloatArray("key", std::vector<float>{1.0f, 2.0f});
    EXPECT_EQ(store.GetString("key"), "");
    EXPECT_THAT(store.GetFloatArray("key"), ElementsAre(1.0f, 2.0f));

    store.SetFloat("key", 2.5f);
    EXPECT_TRUE(store.GetFloatArray("key").empty());
    EXPECT_TRUE(store.GetVector3Array("key").empty());
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetFloat("key"), 2.5f);

    store.SetInt("key", 3);
    EXPECT_EQ(store.GetFloat("key", -1.0f), -1.0f);
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST_F(StoreTest, DeletesOneKeyOrAll) {
    Store store(file);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetVector3Array("c", GhostPath());

    store.DeleteKey("a");
    // Deleting a key that does not exist must neither throw nor touch the others.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("b"), "two");

    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(StoreTest, KeysAreOnlyData) {
    // Keys with quotes, SQL, wildcard characters, no characters at all or a NUL inside must each
    // stay a separate entry with its own number.
    const std::vector<std::string> keys = {
        "",     "it's",          "\"quoted\"",          "'; DROP TABLE entries; --",
        "%_*?", "ключ 🛶", std::string("a\0b", 3)};
    Store store(file);
    for (size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<int32_t>(i));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int32_t>(i)) << keys[i];
    }
    EXPECT_EQ(store.Entries().size(), keys.size());
    // The last key begins with "a" followed by a NUL, so this would be true if keys were cut off
    // at the NUL.
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(StoreTest, EntriesListEverySettingSortedAndPrintable) {
    Store store(file);
    // Written out of order on purpose, since the listing has to come back sorted by key.
    store.SetInt("Version", 2);
    store.SetString("Name", "Ria");
    store.SetFloat("Volume", 0.1f);
    store.SetFloatArray("Splits", std::vector<float>{1.5f, -0.0f});
    store.SetVector3Array("Ghost", std::vector<Vector3>{{1.0f, 2.0f, 3.0f}, {0.1f, -0.0f, 1e-40f}});
    store.SetFloatArray("Empty", std::vector<float>{});

    std::vector<std::string> described;
    for (const StoreEntry& entry : store.Entries()) {
        described.push_back(Describe(entry));
    }
    EXPECT_THAT(described,
                ElementsAre("Empty float[0] ", "Ghost vector3[2] 1 2 3\n0.1 -0 1e-40", "Name text Ria",
                            "Splits float[2] 1.5\n-0", "Version int 2", "Volume float 0.1"));
    ASSERT_TRUE(store.Find("Ghost"));
    // The length counts vectors, not floats: two points give 2, not 6.
    EXPECT_EQ(store.Find("Ghost")->length, 2u);
    EXPECT_EQ(store.Find("Volume")->kind, StoreValueKind::Float);
}

TEST_F(StoreTest, ArraysComeBackBitForBit) {
    Store store(file);
    std::vector<float> splits = GhostFloats();
    std::vector<Vector3> path = GhostPath();
    store.SetFloatArray("splits", splits);
    store.SetVector3Array("path", path);
    store.SetVector3Array("none", std::vector<Vector3>{});

    EXPECT_EQ(Bits(store.GetFloatArray("splits")), Bits(splits));
    EXPECT_EQ(Bits(store.GetVector3Array("path")), Bits(path));
    // Starts with three elements while the stored path has 600, so the getter must resize the
    // vector it is given.
    std::vector<Vector3> reused(3);
    store.GetVector3Array("path", reused);
    EXPECT_EQ(Bits(reused), Bits(path));
    // An empty array and a missing key both read as an empty vector; HasKey is what tells them
    // apart.
    EXPECT_TRUE(store.HasKey("none"));
    EXPECT_TRUE(store.GetVector3Array("none").empty());
}

// Both stores stay open throughout, so a value held back by the writer or a stale copy kept by the
// reader would show up here.
TEST_F(StoreTest, EveryWriteIsSeenAtOnceByAnotherConnection) {
    Store game(file);
    Store tool(file);
    game.SetInt("Version", 2);
    EXPECT_EQ(tool.GetInt("Version"), 2);
    tool.SetString("Version", "three");
    EXPECT_EQ(game.GetString("Version"), "three");
    tool.DeleteKey("Version");
    EXPECT_FALSE(game.HasKey("Version"));
}

TEST_F(StoreTest, ValuesSurviveReopening) {
    {
        Store store(file);
        store.SetInt("Version", 2);
        store.SetVector3Array("path", GhostPath());
    }
    Store reopened(file);
    EXPECT_EQ(reopened.GetInt("Version"), 2);
    EXPECT_EQ(Bits(reopened.GetVector3Array("path")), Bits(GhostPath()));
}

// Some 2,500 pages of log: more than one fold's worth. The fold runs on its
// own thread, so the test waits for it rather than for a time.
TEST_F(StoreTest, ALongLogIsFoldedBackIntoTheFileBesideTheWritesAndNothingIsLost) {
    const std::string kilobyte(1024, 'k');
    {
        Store store(file);
        EXPECT_EQ(store.checkpoints(), 0);
        // Writes 10,000 values over 4,000 keys, so keys 0 to 1999 are written three times and the
        // rest twice. The last write wins: Key0 ends with 8000, Key1999 with 9999 and Key3999 with
        // 7999.
        for (int i = 0; i < 10000; ++i) {
            store.SetString("Key" + std::to_string(i % 4000), kilobyte + std::to_string(i));
        }
        // Polls every 10 ms and gives up after 3,000 rounds, about 30 seconds, so a fold that
        // never comes fails the test instead of hanging it.
        for (int wait = 0; store.checkpoints() == 0 && wait < 3000; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GE(store.checkpoints(), 1);
        // One more write after the fold shows that the store still accepts values and that they
        // survive with the rest.
        store.SetInt("AfterTheFold", 7);
    }
    Store reopened(file);
    EXPECT_EQ(reopened.GetString("Key0"), kilobyte + "8000");
    EXPECT_EQ(reopened.GetString("Key1999"), kilobyte + "9999");
    EXPECT_EQ(reopened.GetString("Key3999"), kilobyte + "7999");
    EXPECT_EQ(reopened.GetInt("AfterTheFold"), 7);
}

TEST_F(StoreTest, CommittedValuesSurviveTheProcessBeingKilled) {
    int status = RunInChild([&] {
        Store store(file);
        store.SetInt("Version", 2);
        store.SetVector3Array("path", GhostPath());
        // SIGKILL cannot be caught and no destructor runs, so what the parent finds must have been
        // committed by the setters themselves.
        raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    Store reopened(file);
    EXPECT_EQ(reopened.GetInt("Version"), 2);
    EXPECT_EQ(Bits(reopened.GetVector3Array("path")), Bits(GhostPath()));
}

TEST_F(StoreTest, AFailedWriteThrowsAndKeepsWhatWasStored) {
    {
        Store store(file);
        store.SetString("Name", "Ria");
    }
    // A cap on file sizes makes the disk "full" for this child alone, even for root.
    int status = RunInChild([&] {
        Store store(file);
        // By default this signal would kill the child at the limit. Ignored, it lets the write
        // fail with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        // 64 KiB is far too little for the 1 MiB value below. The cap is set after the store has
        // opened, so it is the write that fails and not the opening.
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            store.SetString("Name", std::string(1024 * 1024, 'x'));
        } catch (const StoreError& error) {
            bool named = std::string(error.what()).find(file.string()) != std::string::npos;
            return named ? 0 : 2;
        }
        return 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: nothing thrown, 2: message without the file";

    Store reopened(file);
    EXPECT_EQ(reopened.GetString("Name"), "Ria");
}

}  // namespace
}  // namespace engine
