#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// On the root of static meshes drawn with one material (the root's own mesh
// renderer's): merges every active mesh under it into the root's mesh over
// the scene's first three frames, so they draw with one call. Frame one lays
// every piece directly under the root, frame two merges them and moves the
// root to the world origin (the merged mesh is in world space), frame three
// puts the root back under its parent. The pieces are switched off, or with
// m_leaveCollidersEnabled keep their colliders and lose only their looks.
class CombineMeshes : public engine::Behaviour {
public:
    void Start() override;

    bool m_leaveCollidersEnabled = false;

private:
    engine::Sequence Merge();
    void Flatten();
    void MergePieces();
    void KeepColliders(const engine::Vector3& rootPosition);
};
