#pragma once

// A component that reacts when the player taps its object in the 3D scene
// (collectibles of the tap-to-collect kind). Asked once per collider hit.
class TapTarget {
public:
    virtual ~TapTarget() = default;
    virtual void OnTapped() = 0;
};
