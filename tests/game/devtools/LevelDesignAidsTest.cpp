/*
 * Checks two helper components inside the launched game: CheatLoad, which sends the player on to
 * another scene, and OnlyShowInEditor, which switches its object off. Both act on the first frame
 * after they are added, so fields set straight after AddComponent are still in time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/devtools/CheatLoad.h"
#include "game/devtools/OnlyShowInEditor.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/SceneController.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using engine::GameObject;

// The designers' aids in the real game, from a fresh start in the tutorial.
class LevelDesignAids : public testsupport::LaunchedGameFixture {
protected:
    void SetUp() override {
        Launch();
        Frames(2);
    }
    // The flag is static and one test turns it off, so it is put back here for whatever runs next.
    void TearDown() override { CheatLoad::MaterialSwitchEnabled = true; }
};

// A scene that only redirects: it opens the level it names at once.
TEST_F(LevelDesignAids, ACheatLoadOpensItsSceneWithoutTheCurtain) {
    engine.scenes().Register("Redirect", [] {
        auto& redirect = GameObject::Create("Redirect").AddComponent<CheatLoad>();
        redirect.m_scene = "Level2";
        redirect.m_materialSwitchEnabled = false;
    });
    SceneController::DoLoad("Redirect");
    // The first frame carries out the requested load and the second lets the redirect act, so each
    // scene can be seen in turn.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Redirect");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(engine::Object::FindObjectOfType<LoadingScreen>(), nullptr);
    EXPECT_FALSE(CheatLoad::MaterialSwitchEnabled);
}

TEST_F(LevelDesignAids, AnEditorOnlyAidHidesItselfAsItStarts) {
    GameObject& aid = GameObject::Create("Guide");
    aid.AddComponent<OnlyShowInEditor>();
    // The child has no aid of its own; it disappears only because its parent is switched off.
    GameObject& child = GameObject::Create("GuideArrow", aid.transform());
    EXPECT_TRUE(child.activeInHierarchy());
    Frames(1);
    EXPECT_FALSE(aid.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

}  // namespace
