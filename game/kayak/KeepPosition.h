#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Keeps its object at a fixed world offset from a target; the rotation is its own.
class KeepPosition : public engine::Behaviour {
public:
    void Update() override;

    engine::Ref<engine::Transform> m_target;
    engine::Vector3 m_offset;
};
