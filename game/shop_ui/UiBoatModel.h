#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CustomBoat;

// A boat's model shown by a UI camera: a copy of the boat's template under
// `parent` with no local offset, rotation or scale, on the "UI" layer, so
// only the camera that draws models over the interface sees it, and without
// colliders.
class UiBoatModel {
public:
    static engine::GameObject& Show(const CustomBoat& boat, engine::Transform& parent);
};
