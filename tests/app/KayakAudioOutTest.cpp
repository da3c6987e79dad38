#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The figures `sox FILE -n [trim START LENGTH] stat` prints, as a person would
// read them.
struct SoxStat {
    double maximum = 0.0;
    double minimum = 0.0;
    double rms = 0.0;
    double maximumDelta = 0.0;
};

double Field(const std::string& text, const std::string& name) {
    const std::regex line(name + R"(:\s+(-?[0-9.]+))");
    std::smatch match;
    return std::regex_search(text, match, line) ? std::stod(match[1]) : -1.0;
}

// The game's whole mix of a headless run, written through the loopback device
// and measured with sox.
class KayakAudioOut : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v sox >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "sox is not installed (scripts/install-deps.sh installs it)";
        }
    }

    testsupport::ProgramOutcome Kayak(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--headless", "--data-dir", dataDir.string()};
        all.insert(all.end(), args.begin(), args.end());
        return testsupport::RunProgram(KAYAK_PATH, all, folder.path());
    }

    void Store(const std::string& key, int value) {
        testsupport::RunProgram(KAYAK_SAVE_PATH,
                                {"--data-dir", dataDir.string(), "set", key, "int", std::to_string(value)},
                                folder.path());
    }

    // A run of the map (start-up skips the tutorial) recorded to `name`.
    testsupport::ProgramOutcome RecordMap(const std::string& name, int frames) {
        Store("Version", 2);
        Store("TutorialFinished", 1);
        return Kayak({"--frames", std::to_string(frames), "--audio-out", Wav(name)});
    }

    std::string Wav(const std::string& name) const { return (folder.path() / name).string(); }

    // `inputs` are sox's input files with their options, `effects` what runs before stat.
    SoxStat Stat(const std::string& inputs, const std::string& effects = "") const {
        const std::string out = (folder.path() / "stat.txt").string();
        std::system(
            ("sox " + inputs + " -n " + effects + " stat 2>" + testsupport::ShellQuoted(out)).c_str());
        const std::string text = testsupport::ReadAll(out);
        return {Field(text, "Maximum amplitude"), Field(text, "Minimum amplitude"),
                Field(text, "RMS +amplitude"), Field(text, "Maximum delta")};
    }

    testsupport::TempFolder folder;
    std::filesystem::path dataDir = folder.path() / "data";
};

TEST_F(KayakAudioOut, ARaceIsHeardWithoutClippingAndRunsAsItDoesSilently) {
    const auto run = Kayak({"--level", "1", "--autopilot", "--audio-out", Wav("race.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"("time":35.98,)")) << "sound never changes the race";
    const SoxStat mix = Stat(Wav("race.wav"));
    EXPECT_GT(mix.rms, 0.01) << "the race is not silent";
    EXPECT_LT(mix.maximum, 0.99);
    EXPECT_GT(mix.minimum, -0.99);
}

// The song is 128 s long and begins at the frame the log names; the step
// between samples where it goes round is no larger than anywhere else.
TEST_F(KayakAudioOut, TheMapSongGoesRoundWithoutAClick) {
    const auto run = RecordMap("map.wav", 60 * 134);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.err, match, std::regex(R"(Music: 'MapSong' starts at frame (\d+))")))
        << run.err;
    const double seam = (std::stod(match[1]) - 1.0) / 60.0 + 128.0;
    const SoxStat atSeam = Stat(Wav("map.wav"), "trim " + std::to_string(seam - 0.02) + " 0.04");
    const SoxStat elsewhere = Stat(Wav("map.wav"), "trim 2 " + std::to_string(seam - 3.0));
    EXPECT_GT(atSeam.rms, 0.005) << "the song plays at the seam";
    EXPECT_LE(atSeam.maximumDelta, elsewhere.maximumDelta);
}

// Mixes are the same for the same run, so the mix with effects muted (music
// alone) and the one with music muted (effects and ambience alone) add up to
// the whole mix: each setting silences exactly its own sources. The settings
// are those a previous session stored.
TEST_F(KayakAudioOut, EachMuteSilencesExactlyItsSourcesInTheNextSession) {
    constexpr int kFrames = 600;
    ASSERT_EQ(RecordMap("both.wav", kFrames).exitCode, 0);
    Store("AudioSFXMuted", 1);
    ASSERT_EQ(RecordMap("music.wav", kFrames).exitCode, 0);
    Store("AudioMusicMuted", 1);
    ASSERT_EQ(RecordMap("none.wav", kFrames).exitCode, 0);
    Store("AudioSFXMuted", 0);
    ASSERT_EQ(RecordMap("effects.wav", kFrames).exitCode, 0);

    EXPECT_GT(Stat(Wav("music.wav")).rms, 0.005);
    EXPECT_GT(Stat(Wav("effects.wav")).rms, 0.005);
    EXPECT_LT(Stat(Wav("none.wav")).maximum, 0.001) << "every source follows one of the two settings";
    const SoxStat difference =
        Stat("-m -v 1 " + Wav("music.wav") + " -v 1 " + Wav("effects.wav") + " -v -1 " + Wav("both.wav"));
    EXPECT_LT(difference.maximum, 0.002);
    EXPECT_GT(difference.minimum, -0.002);
}

}  // namespace
