#pragma once

#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ghost_data/Replay.h"
#include "game/kayak/UserInput.h"
#include "game/map/MapManager.h"
#include "game/map/Map_Camera.h"
#include "game/map/Map_LevelNode.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/RaceState.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/SceneController.h"
#include "game/scenes/VersionCheck.h"
#include "tests/support/LaunchedGameFixture.h"

namespace testsupport {

// The real game on a store whose tutorial is finished, so start-up opens the
// real map scene with its fifteen levels; a test sets up the store first.
class MapFixture : public LaunchedGameFixture {
protected:
    MapFixture() {
        engine::Screen::SetSize(1280, 720);
        store().SetInt(SaveKeys::Version, VersionCheck::Version);
        store().SetInt(SaveKeys::TutorialFinished, 1);
    }
    ~MapFixture() override {
        engine::Input::Reset();
        RaceState::CurrentLevel = nullptr;
        Replay::Ghost.reset();
        Replay::Rival.reset();
        Replay::OwnBestDropped = false;
    }

    // Start-up, then the map's first frame has run.
    void ArriveOnMap() {
        Launch();
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Map");
    }

    // The map again, as the level end's map button brings the player back
    // from level `index` (at once, without the curtain).
    void ReturnFromLevel(int index) {
        RaceState::CurrentLevel = LevelLibrary::GetLevelDataByIndex(index);
        SceneController::LoadMenu(LoadingStyle::Instant);
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Map");
    }

    static Map_LevelNode& Node(int index) {
        Map_LevelNode* node = MapManager::Instance()->GetLevelNodeByIndex(index);
        EXPECT_NE(node, nullptr) << "level " << index;
        return *node;
    }

    // A press and release on the node's middle, as a finger taps it.
    void Tap(const Map_LevelNode& node) {
        const engine::Camera& camera = *Map_Camera::Instance()->GetComponent<engine::Camera>();
        const engine::Vector3 at = camera.WorldToScreenPoint(node.transform().position());
        Press({at.x, at.y});
        Release({at.x, at.y});
    }

    static bool LooksLocked(const Map_LevelNode& node) {
        return node.m_contentLocked->activeSelf() && !node.m_contentUnlocked->activeSelf();
    }

    void StoreBest(int index, int hundredths) {
        store().SetInt(SaveKeys::Highscore("Level_" + std::to_string(index)), hundredths);
    }
    void StoreCompleted(int index) { store().SetInt(SaveKeys::LevelCompleted(index), 1); }

    // Where the camera's move node stands along the map.
    static float CameraZ() { return Map_Camera::Instance()->MoveNode()->position().z; }

    // A finger pressed, held for `frames` while moving to `to`, then lifted.
    void Press(const engine::Vector2& at) {
        engine::Input::SetPointer(true, at);
        Frames(1);
    }
    void MoveTo(const engine::Vector2& at, int frames = 1) {
        engine::Input::SetPointer(true, at);
        Frames(frames);
    }
    void Release(const engine::Vector2& at) {
        engine::Input::SetPointer(false, at);
        Frames(1);
    }
};

}  // namespace testsupport
