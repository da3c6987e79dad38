#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The kayak's particle effects. Their looks come with the presentation; the
// kayak already initialises it when it is created.
class PlayerFX : public engine::Behaviour {
public:
    void Initialize();

    engine::Ref<engine::Transform> m_paddlePosLeft;
    engine::Ref<engine::Transform> m_paddlePosRight;
};
