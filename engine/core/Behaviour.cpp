#include "engine/core/Behaviour.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    RefreshActivation();
}

}  // namespace engine
