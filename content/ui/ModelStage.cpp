/*
 * Puts a camera on a new child of the parent, set to see only the "UI" layer.
 */
#include "content/ui/ModelStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"

namespace content {

engine::Camera& ModelStage(engine::GameObject& parent, const engine::Vector3& parking, float fieldOfView) {
    engine::GameObject& stage = engine::GameObject::Create("ModelStage", parent.transform());
    stage.transform().SetPosition(parking);
    auto& camera = stage.AddComponent<engine::Camera>();
    camera.cullingMask = 1u << engine::LayerMask::NameToLayer("UI");
    // Clearing depth alone keeps the picture already drawn, so the models appear over it.
    camera.clearFlags = engine::Camera::ClearFlags::DepthOnly;
    camera.drawsOverOverlay = true;
    // Lower than the 90 of the loading curtain's flake camera.
    camera.depth = 50.0f;
    camera.fieldOfView = fieldOfView;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 100.0f;
    return camera;
}

}  // namespace content
