#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// On the level camera: a tap on the 3D scene collects every hidden prize
// its ray passes through, however much lies in front of it.
class WorldRaycaster : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> m_camera;
};
