#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class Map_LevelNode;

// On the map's camera: a level node is tapped when the pointer goes down and
// comes up over its collider (the nearest one under the pointer both times).
class MapTapRaycaster : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    Map_LevelNode* NodeUnderPointer() const;

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<Map_LevelNode> m_pressed;
};
