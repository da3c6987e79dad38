#include "game/environment/CombineMeshes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

void CollectDescendants(engine::Transform& node, std::vector<engine::Transform*>& into) {
    for (engine::Transform* child : node.children()) {
        into.push_back(child);
        CollectDescendants(*child, into);
    }
}

}  // namespace

void CombineMeshes::Start() {
    StartSequence(Merge());
}

engine::Sequence CombineMeshes::Merge() {
    engine::Transform* parent = transform().parent();
    transform().SetParent(nullptr);
    Flatten();
    const engine::Vector3 rootPosition = transform().position();
    co_await engine::NextFrame();
    MergePieces();
    if (m_leaveCollidersEnabled) {
        KeepColliders(rootPosition);
    }
    transform().SetPosition(transform().position() - rootPosition);
    co_await engine::NextFrame();
    transform().SetParent(parent);
}

// Every piece directly under the root, where it was, with the root unrotated
// and unscaled, so a piece's world matrix is all the merge needs.
void CombineMeshes::Flatten() {
    std::vector<engine::Transform*> pieces;
    CollectDescendants(transform(), pieces);
    for (engine::Transform* piece : pieces) {
        piece->SetParent(nullptr);
    }
    transform().SetRotation(engine::Quaternion::identity);
    transform().SetLocalScale(engine::Vector3::one);
    for (engine::Transform* piece : pieces) {
        piece->SetParent(&transform());
    }
}

// The merged mesh is in world space; the root goes to the origin after it.
void CombineMeshes::MergePieces() {
    std::vector<engine::MeshPart> parts;
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        if (!filter->sharedMesh()) {
            continue;
        }
        parts.push_back({filter->sharedMesh().get(), filter->transform().localToWorldMatrix()});
        if (!m_leaveCollidersEnabled && &filter->gameObject() != &gameObject()) {
            filter->gameObject().SetActive(false);
        }
    }
    auto merged = std::make_shared<engine::Mesh>(engine::MeshBuilder::Combine(parts));
    auto* own = GetComponent<engine::MeshFilter>();
    if (own == nullptr) {
        own = &gameObject().AddComponent<engine::MeshFilter>();
    }
    own->SetSharedMesh(std::move(merged));
    gameObject().SetActive(true);
}

// The pieces keep their colliders where they were: moved by the root's
// position now, they are back in place once the root goes to the origin.
void CombineMeshes::KeepColliders(const engine::Vector3& rootPosition) {
    const auto* own = GetComponent<engine::MeshFilter>();
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        engine::GameObject& piece = collider->gameObject();
        if (&piece != &gameObject() && piece.GetComponent<engine::MeshFilter>() == nullptr) {
            piece.transform().SetPosition(piece.transform().position() + rootPosition);
        }
    }
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (filter == own) {
            continue;
        }
        filter->transform().SetPosition(filter->transform().position() + rootPosition);
        if (auto* renderer = filter->GetComponent<engine::MeshRenderer>()) {
            engine::Object::Destroy(*renderer);
        }
        engine::Object::Destroy(*filter);
    }
}
