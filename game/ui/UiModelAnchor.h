#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Shows a 3D model inside a UI element: on the element, it keeps a node in
// front of the camera that draws models over the interface, where the
// element shows on screen and at the distance at which `m_modelWidth`
// metres fill the element's width, whatever the screen's size.
class UiModelAnchor : public engine::Behaviour {
public:
    void LateUpdate() override;

    // Scene data.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> m_node;
    float m_modelWidth = 3.0f;
};
