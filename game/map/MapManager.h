#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Transform.h"

class Map_LevelNode;
class PopupManager;

// The map scene's manager. When created it forgets the ghost and the boat on
// trial of the last level and collects the level nodes below its object;
// when it starts it decides every node, plays the unlock of a level the last
// run opened (or shows the star gate that holds it back), puts the camera on
// the last opened level and asks once for a store review. It also counts the
// time spent on the map for the menu-song achievement.
class MapManager : public engine::SingletonBehaviour<MapManager> {
public:
    static constexpr float kMenuSongSeconds = 110.0f;  // of game time on the map
    static constexpr int kReviewAfterRounds = 10;      // played games, exclusive
    static constexpr float kUnlockGlideDelay = 0.3f;   // seconds, before the camera glides
    static constexpr float kUnlockOpenDelay = 1.0f;    // seconds, from the glide to the opening

    // The node of level `index` (0 or less reads as 1); nullptr, logged, when
    // there is none.
    Map_LevelNode* GetLevelNodeByIndex(int index) const;
    // Level 1's node; nullptr without one.
    engine::Transform* GetFirstLevelTransform() const;
    const std::vector<engine::Ref<Map_LevelNode>>& LevelNodes() const { return m_levelNodes; }

    // A map popup is up, so nodes and the camera ignore the finger.
    static bool IsScreenBusy();
    // Loads the scene of the node's level ("Level" + its Index) behind the
    // curtain; the map screen's play button comes here.
    static void LoadLevel(const Map_LevelNode& node);

    bool SongReported() const { return m_songReported; }

    void Start() override;
    void Update() override;

    // The map screen's popup stack, handed over by the screen (UI_Map).
    engine::Ref<PopupManager> m_mapPopups;

protected:
    void AwakeSingleton() override;

private:
    void HandleReturnFromLevel();
    engine::Sequence UnlockSequence(engine::Ref<Map_LevelNode> nextLevel);
    static void SetupStarGate(const Map_LevelNode& nextLockedLevel);
    void PlaceCamera() const;
    static void AskForReviewOnce();
    void CountMenuSong();

    std::vector<engine::Ref<Map_LevelNode>> m_levelNodes;
    float m_songTimer = 0.0f;  // seconds of game time in this visit
    bool m_songReported = false;
};
