/*
 * Checks in which order a frame runs its modules, component callbacks and sequences, how fixed
 * steps follow scaled time, and that a throwing callback does not stop the frame. Recorder and
 * SlotProbe append to one shared list, so entries from components and modules can be compared as a
 * single order. The list outlives each test and has to be cleared before the stretch that is to be
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The fixture's SetUp clears this; a test that does not use the fixture has to do so itself.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    void Awake() override { g_calls.push_back("Awake"); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void Start() override {
        g_calls.push_back("Start");
        // The sequence runs at once up to its first co_await, so its first entry directly follows
        // Start.
        StartSequence(Steps());
    }
    void FixedUpdate() override {
        g_calls.push_back("FixedUpdate");
        // During a fixed step deltaTime returns the fixed step, not the length of the frame.
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { g_calls.push_back("Update"); }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
    void OnDisable() override { g_calls.push_back("OnDisable"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }

    std::vector<float> fixedDeltas;

private:
    // Each co_await resumes at another point of the loop: after the physics module in the same
    // fixed step, between Update and LateUpdate of the next frame, and after render.
    Sequence Steps() {
        g_calls.push_back("sequence first step");
        co_await NextPhysicsStep();
        g_calls.push_back("after physics step");
        co_await NextFrame();
        g_calls.push_back("next frame");
        co_await EndOfFrame();
        g_calls.push_back("end of frame");
    }
};

// Records its slot's name whenever the loop calls it, whichever hook it is.
class SlotProbe : public EngineModule {
public:
    // Stores just the pointer, so the text must outlive the probe.
    explicit SlotProbe(const char* slot) : m_slot(slot) {}
    void PollInput() override { Record(); }
    void FixedStep(float) override { Record(); }
    void ProcessUIEvents() override { Record(); }
    void Animate(float) override { Record(); }
    void Render() override { Record(); }

private:
    void Record() { g_calls.push_back(m_slot); }

    const char* m_slot;
};

// A bare engine with a probe in every slot, installed last slot first, so a
// loop that ran modules in installation order would show it.
class FrameOrder : public testsupport::EngineFixture {
protected:
    FrameOrder() : EngineFixture(std::nullopt) {}

    void SetUp() override {
        g_calls.clear();
        for (ModuleSlotName slot : {&EngineModules::render, &EngineModules::audio, &EngineModules::particles,
                                    &EngineModules::animation, &EngineModules::ui, &EngineModules::physics,
                                    &EngineModules::net, &EngineModules::input}) {
            // The member pointer picks the slot, and the slot's own name labels the probe; the
            // orders expected below are made of these names.
            engine.InstallModule<SlotProbe>(slot, (engine.modules().*slot).name());
        }
    }
};

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
    GameObject& object = GameObject::Create("recorder");
    // Awake and OnEnable run inside AddComponent, before any frame, while Start waits for the
    // first frame.
    object.AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable"}));

    g_calls.clear();
    engine.RunFrame(Time::kFixedDeltaTime);  // exactly one fixed step
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"input", "net", "Start", "sequence first step", "FixedUpdate",
                                        "physics", "after physics step", "ui", "Update", "LateUpdate",
                                        "animation", "particles", "audio", "render"}));

    g_calls.clear();
    // Start does not run again. The sequence resumes after Update, then waits for the end of this
    // same frame and resumes after render.
    engine.RunFrame(Time::kFixedDeltaTime);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "net", "FixedUpdate", "physics", "ui", "Update",
                                                 "next frame", "LateUpdate", "animation", "particles",
                                                 "audio", "render", "end of frame"}));

    g_calls.clear();
    // The destroyed object gets no further Update, and its OnDisable and OnDestroy come after
    // render. A frame of 0 s holds no fixed step, so physics is missing from the list as well.
    Object::Destroy(object);
    engine.RunFrame(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "net", "ui", "animation", "particles", "audio",
                                                 "render", "OnDisable", "OnDestroy"}));
}

TEST_F(FrameOrder, ASlotHoldsOneModuleAndASecondFailsWithTheFix) {
    LogCapture log;
    EXPECT_THROW(engine.InstallModule<SlotProbe>(&EngineModules::physics, "second physics"),
                 std::logic_error);
    EXPECT_TRUE(log.Contains("The physics slot already holds a module", LogLevel::Error));
    EXPECT_TRUE(log.Contains("InstallStandardModules", LogLevel::Error));

    // The refused module must leave the first one in place and working, so physics is recorded
    // once and the second name not at all.
    engine.RunFrame(Time::kFixedDeltaTime);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "physics"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "second physics"), 0);
}

TEST(FrameOrderSlots, AnEmptySlotIsSkipped) {
    Engine engine;
    engine.InstallModule<SlotProbe>(&EngineModules::audio, "audio");
    g_calls.clear();
    engine.RunFrame(Time::kFixedDeltaTime);
    EXPECT_EQ(g_calls, std::vector<std::string>{"audio"});
    EXPECT_EQ(engine.modules().physics.module(), nullptr);
}

TEST_F(FrameOrder, FixedStepsFollowScaledTime) {
    auto& recorder = GameObject::Create("recorder").AddComponent<Recorder>();
    Frames(60);  // one second at 60 frames per second
    // One second divided by fixed steps of 0.02 s makes 50.
    EXPECT_EQ(recorder.fixedDeltas.size(), 50u);
    EXPECT_EQ(recorder.fixedDeltas.front(), 0.02f);

    Time::SetTimeScale(0.5f);
    recorder.fixedDeltas.clear();
    Frames(60);
    // Half a second of game time holds 25 steps; time carried over from the frames before can
    // shift that by one.
    EXPECT_NEAR(static_cast<double>(recorder.fixedDeltas.size()), 25.0, 1.0);

    // A stall is simulated as a third of a second at most.
    recorder.fixedDeltas.clear();
    Time::SetTimeScale(1.0f);
    engine.RunFrame(5.0f);
    // A third of a second holds 16 whole steps of 0.02 s, and a remainder carried over can add one
    // more.
    EXPECT_LE(recorder.fixedDeltas.size(), 17u);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
}

TEST_F(FrameOrder, TimeScaleZeroFreezesGameTimeAndPhysicsButNotFrames) {
    auto& recorder = GameObject::Create("recorder").AddComponent<Recorder>();
    Frames(10);
    const float frozenAt = Time::time();
    Time::SetTimeScale(0.0f);
    g_calls.clear();
    recorder.fixedDeltas.clear();
    Frames(30);
    // Game time and fixed steps stand still, while Update still runs in each of the 30 frames and
    // the unscaled delta keeps its usual value.
    EXPECT_TRUE(recorder.fixedDeltas.empty());
    EXPECT_EQ(Time::time(), frozenAt);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-7f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Update"), 30);
    // A negative scale is raised to 0, so game time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("bad tuning value"); }
};

class Counter : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(FrameOrder, AnExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    // Created before the healthy object, so the exception comes ahead of the counter's turn if
    // objects update in creation order. Three updates in three frames show that no frame was cut
    // short.
    GameObject::Create("Broken rock").AddComponent<Thrower>();
    auto& counter = GameObject::Create("healthy").AddComponent<Counter>();
    Frames(3);
    EXPECT_EQ(counter.updates, 3);
    EXPECT_TRUE(log.Contains("Exception in Update of 'Broken rock'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Thrower): bad tuning value", LogLevel::Error));
}

}  // namespace
