#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

// The map's way into the boat shop: a button showing the current boat as a
// small model that turns slowly, drawn by its own model camera.
class Button_OpenBoatShop : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Rebuilds the model of the current boat (the starter boat when none is stored).
    void Initialize();
    void OpenBoatShop();

    const engine::GameObject* ShownModel() const { return m_boatObj.Get(); }

    // Scene data.
    engine::Ref<engine::Transform> m_boatParent;
    engine::Ref<engine::Camera> m_modelStage;
    float m_rotateSpeed = 30.0f;  // degrees per second

private:
    engine::Ref<engine::GameObject> m_boatObj;
};
