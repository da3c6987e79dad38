/*
 * Reads a waypoint's position from its marker, with the caller's fallback.
 */
#include "game/level_objects/Waypoint.h"

engine::Vector3 Waypoint::Position(const engine::Vector3& fallback) const {
    return Transform ? Transform->position() : fallback;
}
