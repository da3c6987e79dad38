#pragma once

namespace engine {
class Camera;
class GameObject;
struct Vector3;
}  // namespace engine

namespace content {

// The camera that draws the "UI" layer's models (prizes, boats on offer)
// over the interface, parked at `parking`, far from every scene, under
// `parent`, so it shows exactly while the parent does.
engine::Camera& ModelStage(engine::GameObject& parent, const engine::Vector3& parking, float fieldOfView);

}  // namespace content
