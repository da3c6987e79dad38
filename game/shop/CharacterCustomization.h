#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"

// Dresses a paddler model with a helmet and a paddle from the catalogue. The
// player's own paddler wears the golden items once they are found; ghosts
// are dressed by their playback and drawn in the ghost material.
class CharacterCustomization : public engine::Behaviour {
public:
    void Start() override;

    void SetHelmet(const CustomHelmet& helmet);
    void SetPaddle(const CustomPaddle& paddle);

    bool m_isGhost = false;
    bool m_isUI = false;
    engine::Ref<engine::Transform> m_paddleNode;
    engine::Ref<engine::Transform> m_helmetNode;
    std::shared_ptr<engine::Material> m_ghostMaterial;

private:
    void WearOwnedItems();
    void Attach(const engine::GameObject& item, engine::Transform* node);
};
