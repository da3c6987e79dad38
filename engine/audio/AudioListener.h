#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene: 3D sounds are heard from this object's transform.
// With several enabled listeners the first one enabled is used.
class AudioListener final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
