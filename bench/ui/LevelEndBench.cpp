#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "content/ui/LevelEndPopup.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/json/Json.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/DrawList2D.h"
#include "engine/store/Store.h"
#include "engine/ui/UIModule.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelData.h"
#include "game/progress/RaceState.h"
#include "game/save/SaveKeys.h"
#include "game/ui/PopupManager.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSequenceFrames = 330;  // the popup's appear clip and its whole sequence, 5.5 s
constexpr int kSteadyFrames = 120;

// A cached global board of `rows` rows (the level end reads the cache when
// the run did not beat the best); `hostile` makes the first nick 10,000
// characters with control and direction marks and emoji.
std::string BoardAnswer(int rows, bool hostile) {
    std::string list;
    for (int i = 0; i < rows; ++i) {
        std::string nick = "Rower " + std::to_string(i);
        if (hostile && i == 0) {
            nick = std::string(10000, 'W') + "\\u202E\\u0007\\uD83D\\uDEA3";
        }
        list += (i ? "," : "") + std::string(R"({"nick":")") + nick + R"(","score":)" +
                std::to_string(2000 + 10 * i) + R"(,"discriminator":"1"})";
    }
    return R"({"leaderboard":[)" + list + R"(],"rank":0})";
}

// The level end popup over a finished 45 s run of "Level_3" slower than
// its stored best, with the store in a temporary folder.
class LevelEndScene {
public:
    explicit LevelEndScene(int rows, bool hostile = false) {
        engine::Screen::SetSize(1280, 720);
        engine::InstallStandardModules(m_engine);
        m_engine.AttachStore(std::make_unique<engine::Store>(m_folder.path() / "settings.db"));
        m_engine.store().SetInt(SaveKeys::Highscore("Level_3"), 4000);
        m_engine.store().SetString(SaveKeys::CacheGlobal("Level_3"), BoardAnswer(rows, hostile));
        GameObject& root = GameObject::Create("LevelUI");
        content::uikit::PopupLayer(root);
        content::BuildLevelEndPopup(root);
        m_popup = root.GetComponentInChildren<Popup_LevelEnd>(true);
        m_manager = root.GetComponent<PopupManager>();
        LevelData& level = GameObject::Create("Level3").AddComponent<LevelData>();
        level.LeaderboardID = "Level_3";
        level.StarLimit1 = 50.0f;
        level.StarLimit2 = 45.0f;
        level.StarLimit3 = 40.0f;
        RaceState::CurrentLevel = &level;
        m_level = &level;
        m_run = &GameObject::Create("GameManager").AddComponent<GameManager>();
        Frame();
        m_run->StartGame();
        for (int i = 0; i < 180; ++i) {
            m_engine.RunFrame(0.25f);
        }
        m_popup->Setup();
        m_run->OnLevelEnd();
    }
    ~LevelEndScene() { RaceState::CurrentLevel = nullptr; }

    void Open() { m_manager->OpenPopup(*m_popup, false); }

    // One frame: the UI's update and animation, its layout and the draw list.
    void Frame() {
        m_engine.RunFrame(kFrame);
        m_list.Clear();
        engine::UIModule::Current()->BuildOverlay(m_list);
        benchmark::DoNotOptimize(m_list.quads().data());
    }

    size_t quads() const { return m_list.quads().size(); }
    size_t rows() const { return m_popup->m_leaderboard->m_lbGlobal->items().size(); }
    LevelData& level() { return *m_level; }
    UI_LeaderboardMaster& leaderboard() { return *m_popup->m_leaderboard; }

private:
    testsupport::TempFolder m_folder;
    engine::Engine m_engine;
    engine::DrawList2D m_list;
    Popup_LevelEnd* m_popup = nullptr;
    PopupManager* m_manager = nullptr;
    LevelData* m_level = nullptr;
    GameManager* m_run = nullptr;
};

// Each iteration opens the popup and runs its whole sequence frame by
// frame. Reports the mean and the slowest frame, and the allocations per
// frame of the count-up (the time's text changes every frame) and of the
// frames once the sequence is over.
void BM_LevelEndPopupSequence(benchmark::State& state) {
    LevelEndScene scene(static_cast<int>(state.range(0)));
    double slowest = 0.0;
    int slowestFrame = 0;
    double total = 0.0;
    long long countUpNews = 0;
    long long steadyNews = 0;
    int countUpFrames = 0;
    int steadyFrames = 0;
    for (auto _ : state) {
        scene.Open();
        for (int frame = 0; frame < kSequenceFrames + kSteadyFrames; ++frame) {
            const long long news = benchsupport::AllocationCount();
            const Clock::time_point start = Clock::now();
            scene.Frame();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (seconds > slowest) {
                slowest = seconds;
                slowestFrame = frame;
            }
            total += seconds;
            const long long made = benchsupport::AllocationCount() - news;
            // From the popup's appear clip until the count-up nears its end.
            if (frame >= 20 && frame < 55) {
                countUpNews += made;
                ++countUpFrames;
            } else if (frame >= kSequenceFrames) {
                steadyNews += made;
                ++steadyFrames;
            }
        }
    }
    const double frames = static_cast<double>(state.iterations()) * (kSequenceFrames + kSteadyFrames);
    state.counters["mean_frame_us"] = total / frames * 1e6;
    state.counters["slowest_frame_us"] = slowest * 1e6;
    state.counters["slowest_frame"] = slowestFrame;
    state.counters["allocs_per_countup_frame"] = static_cast<double>(countUpNews) / countUpFrames;
    state.counters["allocs_per_steady_frame"] = static_cast<double>(steadyNews) / steadyFrames;
    state.counters["rows_shown"] = static_cast<double>(scene.rows());
    state.counters["quads"] = static_cast<double>(scene.quads());
}
BENCHMARK(BM_LevelEndPopupSequence)->Arg(100)->Iterations(1)->Repetitions(4)->Unit(benchmark::kMillisecond);

// The frame of the popup, open and steady, with its board.
void BM_LevelEndPopupSteadyFrame(benchmark::State& state) {
    LevelEndScene scene(static_cast<int>(state.range(0)));
    scene.Open();
    for (int frame = 0; frame < kSequenceFrames; ++frame) {
        scene.Frame();
    }
    const long long news = benchsupport::AllocationCount();
    for (auto _ : state) {
        scene.Frame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::AllocationCount() - news) / static_cast<double>(state.iterations());
    state.counters["rows_shown"] = static_cast<double>(scene.rows());
}
BENCHMARK(BM_LevelEndPopupSteadyFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// The work of the frame a board arrives in: the model reading and merging
// the stored answer (thousands of rows, a 10,000-character nick), then the
// list keeping the service's length and cleaning every name it shows.
void BM_LeaderboardArrival(benchmark::State& state) {
    LevelEndScene scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        scene.leaderboard().Initialize(scene.level(), false, true);
        state.PauseTiming();
        scene.Frame();  // the rows replaced are destroyed at the frame's end
        state.ResumeTiming();
    }
    state.counters["rows_shown"] = static_cast<double>(scene.rows());
}
BENCHMARK(BM_LeaderboardArrival)->Arg(100)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The model's share of that frame: reading and merging the stored answer.
void BM_LeaderboardCacheRead(benchmark::State& state) {
    LevelEndScene scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Leaderboard::FromCache("Level_3", Leaderboard::Type::Global));
    }
}
BENCHMARK(BM_LeaderboardCacheRead)->Arg(100)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Of the model's share, the JSON parse alone.
void BM_LeaderboardAnswerParse(benchmark::State& state) {
    const std::string answer = BoardAnswer(static_cast<int>(state.range(0)), true);
    std::string problem;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Json::Parse(answer, problem));
    }
    state.counters["bytes"] = static_cast<double>(answer.size());
}
BENCHMARK(BM_LeaderboardAnswerParse)->Arg(100)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
