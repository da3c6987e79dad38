/*
 * Switches the dome's renderer on at start, then recentres the dome on the kayak every frame,
 * writing its position and nothing else.
 */
#include "game/environment/Sky.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/kayak/Player.h"

void Sky::Start() {
    if (auto* dome = GetComponent<engine::MeshRenderer>()) {
        dome->SetEnabled(true);
    }
}

void Sky::Update() {
    const Player* kayak = Player::Instance();
    if (kayak == nullptr) {
        return;
    }
    const engine::Vector3 at = kayak->transform().position();
    transform().SetPosition({at.x, at.y + m_heightOffset, at.z});
}
