#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/ghost_data/RaceGhost.h"

class GhostPlayback;

// One per level scene: creates the scene's ghosts, the race's timing against
// them, and starts ghost playback and recording for the level run.
//
// The ghosts are chosen and created when the initializer wakes, which the
// level builder arranges to be after the kayak exists and before anything
// in the scene starts: set the two designer fields on an inactive object,
// then activate it.
class GhostInitializer : public engine::SingletonBehaviour<GhostInitializer> {
public:
    // The ghost of the run, the own best beside a chosen one, and the next rival.
    static constexpr std::size_t kMaxGhosts = 3;

    void StartPlayback();
    void StartRecord();
    void StopRecord();

    // The ghosts this scene created, the ghost of the run first.
    const std::vector<engine::Ref<GhostPlayback>>& Ghosts() const { return m_ghosts; }

    const engine::Prefab* m_ghostPrefab = nullptr;
    // Shared by every ghost part; each renderer fades its own copy.
    std::shared_ptr<engine::Material> m_ghostMaterial;
    // Each kind of ghost in its own colour, so a player tells them apart at a glance.
    engine::Color m_ownTint{0.78f, 0.95f, 1.0f, 1.0f};
    engine::Color m_chosenTint{1.0f, 0.86f, 0.45f, 1.0f};
    engine::Color m_rivalTint{1.0f, 0.58f, 0.52f, 1.0f};

    engine::Color TintOf(GhostKind kind) const;

protected:
    void AwakeSingleton() override;

private:
    void CreateGhost(const RaceGhost& ghost);

    std::vector<engine::Ref<GhostPlayback>> m_ghosts;
};
