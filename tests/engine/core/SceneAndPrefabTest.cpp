/*
 * Checks how scenes replace one another and how prefabs turn into live objects. Scenes are
 * registered as functions that build their objects; LoadScene only files a request, which a
 * following frame carries out, so the tests advance a frame before they look at the result. One
 * component records the clock that scene code sees, so that whole loads can be compared value by
 * value. The prefab test builds a small hierarchy, copies it and looks the prefab up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Probe : public Behaviour {
public:
    void Awake() override { childrenAtAwake = transform().childCount(); }
    // The start value of -1 tells a component that never woke from one that woke without children.
    int childrenAtAwake = -1;
};

class Scenes : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine.scenes().Register("Map", [] { GameObject::Create("map root"); });
        engine.scenes().Register("Level1", [] { GameObject::Create("river"); });
    }
};

TEST_F(Scenes, LoadingReplacesTheActiveSceneAtTheEndOfTheFrame) {
    LogCapture log;
    // Until a frame has run, the request changes nothing that GetActiveScene reports.
    SceneManager::LoadScene("Map");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map");
    Ref<GameObject> mapRoot = SceneManager::GetActiveScene().roots().at(0);

    GameObject& survivor = GameObject::Create("music");
    // This object was created while Map was active and would otherwise leave with it, as mapRoot
    // does.
    Object::DontDestroyOnLoad(survivor);
    Ref<GameObject> survivorRef = survivor;

    Frames(30);
    SceneManager::LoadScene("Level1");
    Frames(1);
    EXPECT_FALSE(mapRoot);
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(SceneManager::GetActiveScene().roots().at(0)->name(), "river");
    // The load comes after the clock of that frame has moved, so the new scene still stands at
    // zero when Frames(1) returns.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
    EXPECT_TRUE(log.Contains("Loaded scene 'Map'", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Loaded scene 'Level1'", LogLevel::Info));
}

// What a scene's objects see of the clock, frame by frame: the fixed steps
// each frame runs and the time since the load in FixedUpdate and Update.
class ClockProbe : public Behaviour {
public:
    void FixedUpdate() override {
        seen.push_back(Time::timeSinceLevelLoad());
        ++stepsThisFrame;
    }
    void Update() override {
        seen.push_back(static_cast<float>(stepsThisFrame));
        seen.push_back(Time::timeSinceLevelLoad());
        stepsThisFrame = 0;
    }

    // One frame adds a time for each fixed step it ran, then the number of those steps, then the
    // time in Update. A frame with two steps adds four values, one without a step adds two.
    std::vector<float> seen;
    int stepsThisFrame = 0;
};

// However many frames ran before (the frames waited for the network, say),
// a loaded scene starts on a fresh fixed-step schedule: its objects see the
// same steps at the same times, to the bit.
TEST_F(Scenes, ALoadedSceneStepsTheSameWhateverManyFramesRanBeforeIt) {
    // The registered function holds a reference to this local and refills it on each load, so the
    // probe read after a load is the new scene's own.
    Ref<ClockProbe> probe;
    engine.scenes().Register("River",
                             [&probe] { probe = GameObject::Create("probe").AddComponent<ClockProbe>(); });
    const auto seenAfterLoad = [&] {
        SceneManager::LoadScene("River");
        Frames(1);
        // The frame before this one performs the load; these 13 are the ones the probe lives
        // through.
        Frames(13);
        // Returned by value, so the record outlives the probe, which the next load destroys.
        return probe->seen;
    };
    const std::vector<float> first = seenAfterLoad();
    // The zeros are step counts of frames too short for a fixed step. Their presence shows that
    // the record covers an uneven step pattern, which leftover time from earlier frames would
    // shift.
    ASSERT_EQ(std::count(first.begin(), first.end(), 0.0f), 3) << "frames without a step";
    for (int framesBefore = 1; framesBefore <= 6; ++framesBefore) {
        Frames(framesBefore);
        EXPECT_EQ(seenAfterLoad(), first) << framesBefore << " frames before";
    }
    // One load before the loop and six inside it.
    EXPECT_EQ(SceneManager::GetActiveScene().loadNumber(), 7) << "the seventh load of the river";
}

TEST_F(Scenes, AnUnknownSceneNameIsAnErrorAndNothingChanges) {
    LogCapture log;
    // A scene is loaded first so that there is one to keep when the second request fails.
    SceneManager::LoadScene("Map");
    Frames(1);
    SceneManager::LoadScene("level1");  // names are case-sensitive
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map");
    EXPECT_TRUE(log.Contains("Cannot load scene 'level1'", LogLevel::Error));
}

TEST_F(Scenes, PrefabsBuildWholeHierarchiesBeforeAwake) {
    const Prefab& rock = engine.prefabs().Register("Rock", [](GameObject& root) {
        GameObject::Create("mesh", root.transform());
        root.AddComponent<Probe>();
    });
    GameObject& copy = Object::Instantiate(rock, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(copy.name(), "Rock");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.GetComponent<Probe>()->childrenAtAwake, 1);
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
    // A copy points back to the very object the registry handed out, so addresses are compared,
    // not contents.
    EXPECT_EQ(copy.prefab(), &rock);

    // A live object can serve as the source as well. The copy gets one mesh child, the same as its
    // source.
    GameObject& second = Object::Instantiate(copy, Vector3::zero, Quaternion::identity);
    EXPECT_EQ(second.transform().childCount(), 1);
    EXPECT_NE(&second, &copy);

    EXPECT_EQ(engine.prefabs().Find("Rock"), &rock);
    LogCapture log;
    EXPECT_EQ(engine.prefabs().Find("rock"), nullptr);
    EXPECT_TRUE(log.Contains("No prefab named 'rock'", LogLevel::Error));
}

}  // namespace
