#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/render/Material.h"

class GhostData;
class GhostPlayback;

// One per level scene: creates the scene's ghost and starts ghost playback
// and recording for the level run.
//
// The ghost is chosen and created when the initializer wakes, which the
// level builder arranges to be after the kayak exists and before anything
// in the scene starts: set the two designer fields on an inactive object,
// then activate it.
class GhostInitializer : public engine::SingletonBehaviour<GhostInitializer> {
public:
    void StartPlayback();
    void StartRecord();
    void StopRecord();

    // The ghosts this scene created (zero or one).
    const std::vector<engine::Ref<GhostPlayback>>& Ghosts() const { return m_ghosts; }

    const engine::Prefab* m_ghostPrefab = nullptr;
    // Shared by every ghost part; each renderer fades its own copy.
    std::shared_ptr<engine::Material> m_ghostMaterial;

protected:
    void AwakeSingleton() override;

private:
    void CreateGhost(const GhostData& ghost);

    std::vector<engine::Ref<GhostPlayback>> m_ghosts;
};
