#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// A volume along the river that changes one camera value when the kayak
// first enters it; once per scene.
class Trigger_CameraView : public engine::Behaviour {
public:
    enum class Type { Offset = 0, FollowSpeed = 1, LookAtOffset = 2 };

    void OnTriggerEnter(engine::Collider& other) override;

    Type m_type = Type::Offset;
    engine::Vector3 m_values;
    bool m_used = false;
};
