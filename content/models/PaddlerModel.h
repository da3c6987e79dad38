#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The names the paddle clips animate, below the paddler's own object.
inline constexpr const char* kPaddlerTorsoPath = "Torso";
inline constexpr const char* kPaddlerHeadPath = "Torso/Head";
inline constexpr const char* kPaddlerArmsPath = "Torso/Arms";

// Rest pose of the animated nodes, relative to their parents.
inline constexpr engine::Vector3 kPaddlerTorsoRest{0.0f, 0.08f, 0.0f};
inline constexpr engine::Vector3 kPaddlerArmsRest{0.0f, 0.38f, 0.02f};

// The nodes of a built paddler that others attach to.
struct PaddlerRig {
    engine::Transform* helmetNode = nullptr;
    engine::Transform* paddleNode = nullptr;
    engine::Transform* bladeLeft = nullptr;   // where the left blade enters the water
    engine::Transform* bladeRight = nullptr;  // and the right one
};

// Builds a seated paddler under `paddler`, whose origin is the seat: legs
// forward along +z, the torso, head and arms holding the paddle node in
// front of the chest. The helmet and paddle nodes are left empty.
PaddlerRig BuildPaddlerModel(engine::GameObject& paddler);

}  // namespace content
