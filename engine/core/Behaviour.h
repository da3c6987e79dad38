#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// A component with an enabled switch. Disabling calls OnDisable and stops its
// per-frame callbacks; its sequences keep running (they end only with the
// object's deactivation or destruction).
class Behaviour : public Component {
public:
    bool enabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);
};

}  // namespace engine
