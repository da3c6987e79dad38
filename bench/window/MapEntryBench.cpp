// Entering the map from a level's end in a real window at 1280x720: run it
// under a display, on two cores as a phone would give it
// (taskset -c 0,1 scripts/run-with-display.sh build/default/bench/window/map_entry_bench).
// Five times over: level 1 is loaded from the map, the autopilot races it
// (in frames of 1/20 s: the same fixed steps, fewer slow drawings),
// and once the level end popup has run its sequence its Map button is
// pressed. The curtain closes (its fade is game time and is not counted),
// the map is built behind it, and it opens again.
//
// Measured, in wall-clock time: the frame in which the closed curtain asks
// for the map (the rest of a curtain frame, then the level torn down and the
// map built at the frame's end) and the map's first frame (its components'
// Start, the first frame drawn and swapped), after which a tap reaches the
// map. Their sum is the time behind the curtain. A curtain frame's median
// is printed beside it; the load frame less that median is about what the
// scene change itself (the level torn down, the map built) costs.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/window/FrameTiming.h"
#include "bench/window/MapStart.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/store/Store.h"
#include "game/devtools/Autopilot.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/kayak/Player.h"
#include "game/kayak/RiverCourse.h"
#include "game/map/MapManager.h"
#include "game/map/Map_LevelNode.h"
#include "game/progress/RaceState.h"
#include "tests/support/TempFolder.h"

namespace {

using benchsupport::Clock;
using benchsupport::Milliseconds;

constexpr float kFrame = 1.0f / 60.0f;
// The way to the level end is not measured: it runs in longer frames (the
// fixed steps, and so the race, are the same), as a window draws them slowly.
constexpr float kRaceFrame = 1.0f / 20.0f;
constexpr int kVisits = 5;
constexpr float kLoadSeconds = 10.0f;             // for the curtain and a scene to come
constexpr int kLoadFrames = 600;                  // the same at 60 frames a second
constexpr float kRaceSeconds = 150.0f;            // far beyond the autopilot's time on level 1
constexpr float kLevelEndSequenceSeconds = 5.5f;  // the popup's clip and count-up

struct Entry {
    double loadFrame;                   // ms
    double firstMapFrame;               // ms
    std::vector<double> curtainFrames;  // ms, the curtain closing over the level end
};

class Window {
public:
    Window(engine::Engine& engine, engine::SdlPlatform& platform) : m_engine(engine), m_platform(platform) {}

    // One frame of `seconds`, drawn and swapped; its wall-clock milliseconds.
    double Frame(float seconds = kFrame) {
        m_platform.PumpEvents();
        const Clock::time_point start = Clock::now();
        m_engine.RunFrame(seconds);
        m_platform.Present();
        return Milliseconds(start, Clock::now());
    }

    // Race frames until `done` holds after one, at most `seconds` of game
    // time; false if it never did.
    template <typename Done>
    bool RaceFramesUntil(Done done, float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += kRaceFrame) {
            Frame(kRaceFrame);
            if (done()) {
                return true;
            }
        }
        return false;
    }

private:
    engine::Engine& m_engine;
    engine::SdlPlatform& m_platform;
};

bool InScene(const char* name) {
    return engine::SceneManager::GetActiveScene().name() == name;
}

Popup_LevelEnd* ShownLevelEnd() {
    Popup_LevelEnd* popup = engine::Object::FindObjectOfType<Popup_LevelEnd>();
    return popup != nullptr && popup->IsShown() ? popup : nullptr;
}

// From the map, as its play button does, to level 1's end popup at the end
// of its sequence, raced by the autopilot; nullptr if that never came.
Popup_LevelEnd* RaceLevelOne(Window& window) {
    Map_LevelNode* node = MapManager::Instance()->GetLevelNodeByIndex(1);
    RaceState::SetLevel(*node->m_levelData);
    MapManager::LoadLevel(*node);
    if (!window.RaceFramesUntil([] { return InScene("Level1") && Player::Instance() != nullptr; },
                                kLoadSeconds)) {
        return nullptr;
    }
    Player::Instance()->gameObject().AddComponent<Autopilot>().m_line =
        RiverCourse::Instance()->LineToFollow();
    if (!window.RaceFramesUntil([] { return LevelStartRequest::Press(); }, kLoadSeconds) ||
        !window.RaceFramesUntil([] { return ShownLevelEnd() != nullptr; }, kRaceSeconds)) {
        return nullptr;
    }
    window.RaceFramesUntil([] { return false; }, kLevelEndSequenceSeconds);
    return ShownLevelEnd();
}

// The Map button pressed, then frames until the map has drawn its first one.
bool EnterMap(Window& window, Popup_LevelEnd& levelEnd, Entry& entry) {
    levelEnd.Confirm();
    for (int frame = 0; frame < kLoadFrames; ++frame) {
        const double milliseconds = window.Frame();
        if (InScene("Map")) {
            entry.loadFrame = milliseconds;
            entry.firstMapFrame = window.Frame();
            return true;
        }
        entry.curtainFrames.push_back(milliseconds);
    }
    return false;
}

void Print(const std::vector<Entry>& entries) {
    std::vector<double> behind;
    for (size_t visit = 0; visit < entries.size(); ++visit) {
        const Entry& entry = entries[visit];
        const benchsupport::Percentiles frames = benchsupport::Of(entry.curtainFrames);
        behind.push_back(entry.loadFrame + entry.firstMapFrame);
        std::printf(
            "visit %zu: load frame %8.2f ms + first map frame %7.2f ms = %8.2f ms behind the curtain "
            "(curtain frame median %.2f ms, so the scene change about %.2f ms)\n",
            visit + 1, entry.loadFrame, entry.firstMapFrame, behind.back(), frames.median,
            entry.loadFrame - frames.median);
    }
    std::printf("behind the curtain: median %.2f ms, slowest %.2f ms over %zu visits\n",
                benchsupport::Of(behind).median, *std::max_element(behind.begin(), behind.end()),
                behind.size());
}

}  // namespace

int main() {
    engine::Log::SetEchoToStderr(false);
    testsupport::TempFolder folder;
    const std::unique_ptr<engine::SdlPlatform> platform = benchsupport::OpenWindow("map_entry_bench");
    if (!platform) {
        return 1;
    }
    platform->SetPaced(false);
    engine::Engine engine;
    engine.AttachStore(std::make_unique<engine::Store>(folder.path() / "settings.db"));
    benchsupport::InstallTimedModules(engine);
    if (!benchsupport::OpenMap(engine, "map_entry_bench")) {
        return 1;
    }
    Window window(engine, *platform);
    std::vector<Entry> entries(kVisits);
    for (Entry& entry : entries) {
        Popup_LevelEnd* levelEnd = RaceLevelOne(window);
        if (levelEnd == nullptr || !EnterMap(window, *levelEnd, entry)) {
            std::fprintf(stderr, "map_entry_bench: level 1 did not lead back to the map\n");
            return 1;
        }
    }
    std::printf("map entry from level 1's end, 1280x720, %d visits\n", kVisits);
    Print(entries);
    return 0;
}
