/*
 * Scrolls the map camera along z by moving a parent node created for it. Drags, SetPosition and
 * SetTargetPosition write a target; each frame Update pulls that target back towards the limits
 * and then eases the node to it. After the set-up, SetPosition is the one call that moves the node
 * at once. Pointer events arrive only between OnEnable and OnDisable.
 */
#include "game/map/Map_Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/kayak/UserInput.h"
#include "game/map/MapManager.h"
#include "game/shop_ui/UI_BoatShop.h"

void Map_Camera::AwakeSingleton() {
    engine::GameObject& node = engine::GameObject::Create("CameraMoveNode");
    engine::Vector3 start = transform().position();
    if (const MapManager* map = MapManager::Instance()) {
        if (const engine::Transform* first = map->GetFirstLevelTransform()) {
            start = {start.x, first->position().y, first->position().z};
        }
    }
    node.transform().SetPosition(start);
    transform().SetParent(&node.transform(), true);
    m_moveNode = node.transform();
    // The target starts where the node is, so the first Update has no distance to glide.
    m_newPos = start;
}

void Map_Camera::OnEnable() {
    m_downToken = UserInput::OnDown.Subscribe([this] { OnPointerDown(); });
    m_dragToken = UserInput::OnDrag.Subscribe([this](engine::Vector2 delta) { OnPointerDrag(delta); });
    m_upToken = UserInput::OnUp.Subscribe([this] { OnPointerUp(); });
}

void Map_Camera::OnDisable() {
    UserInput::OnDown.Unsubscribe(m_downToken);
    UserInput::OnDrag.Unsubscribe(m_dragToken);
    UserInput::OnUp.Unsubscribe(m_upToken);
}

void Map_Camera::SetPosition(const engine::Vector3& pos) {
    if (!m_moveNode) {
        return;
    }
    const engine::Vector3 here = m_moveNode->position();
    m_newPos = {here.x, here.y, pos.z};
    m_moveNode->SetPosition(m_newPos);
}

void Map_Camera::SetTargetPosition(const engine::Vector3& pos) {
    m_newPos.z = pos.z;
}

bool Map_Camera::IsOutOfBounds() const {
    // The x of the limits is the lowest z and their y the highest; a target exactly on a limit is
    // inside.
    return m_newPos.z < m_movementYLimitMinMax.x || m_newPos.z > m_movementYLimitMinMax.y;
}

void Map_Camera::OnPointerDown() {
    if (MapManager::IsScreenBusy() || UI_BoatShop::IsShopOpen() || !m_moveNode) {
        return;
    }
    // Set only for an accepted press, so a drag begun under a popup moves nothing, even if the
    // popup closes midway.
    m_down = true;
    m_downPos = m_moveNode->position();
}

// Recomputed from the press on every event, so the target follows the
// finger one to one; a finger held still stops a glide in progress.
void Map_Camera::OnPointerDrag(engine::Vector2 delta) {
    if (MapManager::IsScreenBusy() || UI_BoatShop::IsShopOpen() || !m_down || !m_moveNode) {
        return;
    }
    const engine::Vector3 here = m_moveNode->position();
    // With the press at z 10, a speed of 0.01 and a delta of 200, the target is z 12.
    m_newPos = {here.x, here.y, m_downPos.z + m_moveSpeed * delta.y};
}

void Map_Camera::OnPointerUp() {
    m_down = false;
}

// While the finger is down the drag sets the target again each frame, so the
// band pulls fully only once it is lifted.
void Map_Camera::PullTargetInside(float deltaTime) {
    // A frame of 0.02 seconds and a strength of 5 give 0.1, so a target 2 units outside is 1.8
    // outside afterwards.
    const float pull = deltaTime * m_rubberbandStrength;
    if (m_newPos.z < m_movementYLimitMinMax.x) {
        m_newPos.z = engine::Mathf::Lerp(m_newPos.z, m_movementYLimitMinMax.x, pull);
    }
    if (m_newPos.z > m_movementYLimitMinMax.y) {
        m_newPos.z = engine::Mathf::Lerp(m_newPos.z, m_movementYLimitMinMax.y, pull);
    }
}

void Map_Camera::Update() {
    if (!m_moveNode) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    PullTargetInside(deltaTime);
    // Each frame covers a fraction of the remaining distance, so the glide slows as it nears the
    // target.
    m_moveNode->SetPosition(engine::Vector3::Lerp(m_moveNode->position(), m_newPos, deltaTime * m_damping));
}
