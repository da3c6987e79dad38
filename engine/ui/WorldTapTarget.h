#pragma once

namespace engine {

// Marks a component of a 3D object that the player taps on the screen (a
// camera ray reaches its colliders: a hidden prize, a map node). Script taps
// and the UI dump find such objects like UI elements, at the screen rectangle
// of their meshes.
class IWorldTapTarget {
public:
    virtual ~IWorldTapTarget() = default;
};

}  // namespace engine
