#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/TestRiverEngine.h"
#include "content/audio/EffectSynth.h"
#include "content/audio/GameSounds.h"
#include "content/audio/MapSong.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFontSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<const engine::AudioClip> LongClip(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 44100.0f));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    }
    return engine::AudioClip::FromSamples("Song", std::move(samples), 44100);
}

AudioSource& Loop(std::shared_ptr<const engine::AudioClip> clip, float x, bool positional) {
    GameObject& object = GameObject::Create("Sound");
    object.transform().SetPosition({x, 0.0f, 20.0f * x});
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.loop = true;
    source.spatialBlend = positional ? 1.0f : 0.0f;
    source.Play();
    return source;
}

// A level's sound at its busiest, mixed on the loopback device into a file:
// 10 effects, 15 river and hazard loops in 3D, the ambience, and the song
// streamed. The time is the audio phase of one frame: the sources' clocks,
// the stream's refill and the mixing of 1/60 s, which a sound card's mixer
// does on its own thread and the loopback device does on ours.
void BM_AudioPhaseOfABusyLevel(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    engine::AudioSystem::RecordTo(folder.path() / "bench.wav");
    engine::Engine engine;
    engine::AudioSystem& audio = engine::AudioSystem::Install(engine, false);
    engine::AudioSystem::RecordTo(std::nullopt);
    GameObject::Create("Ears").AddComponent<engine::AudioListener>();
    for (int i = 0; i < 10; ++i) {
        Loop(content::EffectSynth::Stroke(i % 4), 0.0f, false);
    }
    const auto river = content::EffectSynth::River(0.0f);
    for (int i = 0; i < 15; ++i) {
        Loop(river, static_cast<float>(i), true);
    }
    Loop(content::EffectSynth::Ambience(0), 0.0f, false);
    Loop(LongClip(130.0f), 0.0f, false);
    for (int i = 0; i < 60; ++i) {
        audio.Animate(kFrame);
    }
    const long long before = benchsupport::AllocationCount();
    for (auto _ : state) {
        audio.Animate(kFrame);
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(benchsupport::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["playing"] = audio.playingSourceCount();
}
BENCHMARK(BM_AudioPhaseOfABusyLevel)->Unit(benchmark::kMicrosecond);

// Frames of the test river with the kayak, its sounds and a silent backend
// while the map's song is rendered on the clip library's worker (argument 1),
// or as many frames with nothing rendering (argument 0, the baseline): the
// longest frame shows whether rendering ever holds a frame up. Each iteration
// renders the song once (a library of its own, so nothing is cached).
void BM_FramesWhileTheSongRenders(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const auto soundFont = engine::SoundFontSynth::FindSoundFont({"MuseScore_General.sf3"});
    if (!soundFont) {
        state.SkipWithError("no SoundFont installed");
        return;
    }
    benchsupport::TestRiverEngine scene;
    engine::Engine& engine = scene.engine();
    content::GameSounds::MakeAll();
    engine::AudioClipLibrary::Shared().WaitUntilIdle();
    engine.RunFrame(kFrame);
    GameManager::Instance()->StartGame();
    std::vector<double> times;
    times.reserve(400000);
    long long frames = 0;
    constexpr long long kBaselineFrames = 200000;
    const bool rendering = state.range(0) == 1;
    for (auto _ : state) {
        engine::AudioClipLibrary songs;
        if (rendering) {
            songs.Make("Song", [path = *soundFont](std::stop_token stop) {
                return engine::SoundFontSynth::Render("Song", content::MapSong::Score(), path, stop);
            });
        }
        auto more = [&] {
            return rendering ? songs.StateOf("Song") == engine::AudioClipLibrary::State::Pending
                             : frames < kBaselineFrames;
        };
        while (more()) {
            const auto start = std::chrono::steady_clock::now();
            engine.RunFrame(kFrame);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            times.push_back(ms);
            ++frames;
            songs.Collect();
        }
    }
    std::sort(times.begin(), times.end());
    auto percentile = [&times](double share) {
        return times.empty() ? 0.0
                             : times[static_cast<size_t>(share * static_cast<double>(times.size() - 1))];
    };
    state.counters["median ms"] = percentile(0.5);
    state.counters["p99.9 ms"] = percentile(0.999);
    state.counters["longest ms"] = percentile(1.0);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FramesWhileTheSongRenders)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
