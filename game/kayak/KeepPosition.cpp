/*
 * Follows the target's position each frame; without one nothing moves.
 */
#include "game/kayak/KeepPosition.h"

void KeepPosition::Update() {
    if (m_target) {
        transform().SetPosition(m_target->position() + m_offset);
    }
}
