/*
 * Flips the enabled flag and lets RefreshActivation send whatever callback that makes due.
 */
#include "engine/core/Behaviour.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == m_isEnabled) {
        return;
    }
    m_isEnabled = enabled;
    RefreshActivation();
}

}  // namespace engine
