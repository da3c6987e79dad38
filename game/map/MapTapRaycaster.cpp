/*
 * Pairs a press with its release: the node a ray hits on press is remembered, and the node hit on
 * release is tapped only if it is the same one.
 */
#include "game/map/MapTapRaycaster.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/map/Map_LevelNode.h"
#include "game/shop_ui/UI_BoatShop.h"

void MapTapRaycaster::Start() {
    m_camera = GetComponent<engine::Camera>();
}

// The open boat shop covers the map: its taps are the shop's.
void MapTapRaycaster::Update() {
    if (UI_BoatShop::IsShopOpen()) {
        // Forgetting the press keeps a release after the shop closes from completing a tap begun
        // before it opened.
        m_pressed = nullptr;
        return;
    }
    if (engine::Input::GetPointerDown()) {
        m_pressed = NodeUnderPointer();
    }
    if (!engine::Input::GetPointerUp()) {
        return;
    }
    Map_LevelNode* released = NodeUnderPointer();
    // Without the null test, a press and a release that both miss would match.
    if (released != nullptr && m_pressed == released) {
        released->OnTapped();
    }
    m_pressed = nullptr;
}

Map_LevelNode* MapTapRaycaster::NodeUnderPointer() const {
    if (!m_camera) {
        return nullptr;
    }
    const engine::Camera::Ray ray = m_camera->ScreenPointToRay(engine::Input::pointerPosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit)) {
        return nullptr;
    }
    return hit.collider->GetComponentInParent<Map_LevelNode>();
}
