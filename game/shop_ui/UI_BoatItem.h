#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Camera;
}

class CustomBoat;

// One boat of the shop's list. The entry's element keeps a turntable in
// front of the shop's model camera (UiModelAnchor); the boat's model stands
// on it, resting at 200 degrees, and grows and turns slowly while selected.
// A tap on the entry selects it.
class UI_BoatItem : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr float kRestingYaw = 200.0f;  // degrees
    static constexpr float kSelectedScale = 1.4f;
    static constexpr float kChangeSeconds = 0.25f;  // game time, to grow or settle

    // Puts a copy of `boat`'s model on a new turntable in front of `stage`.
    void Initialize(CustomBoat& boat, int index, engine::Camera& stage);
    void OnSelect();
    void OnDeselect();
    void SetModelShown(bool shown);
    // A tap on the entry selects it; a drag goes to the list.
    void OnPointerClick(const engine::PointerEventData& event) override;

    CustomBoat* Boat() const { return m_boat.Get(); }
    engine::Transform* Turntable() const { return m_boatParent.Get(); }

    int Index = 0;
    float m_rotateSpeed = 10.0f;  // degrees per second while selected
    // How many metres of model fill the entry's width.
    float m_modelWidth = 3.4f;
    // The turntable's tilt towards the player, degrees.
    float m_tilt = 18.0f;

private:
    engine::Sequence Idle();
    engine::Sequence ScaleToSelected();
    engine::Sequence ReturnToStill();
    void SetYaw(float degrees);
    void SetScale(float scale);
    void Restart(engine::SequenceHandle& handle, engine::Sequence sequence);

    engine::Ref<CustomBoat> m_boat;
    engine::Ref<engine::Transform> m_boatParent;
    float m_yaw = kRestingYaw;
    engine::SequenceHandle m_rotateRoutine;
    engine::SequenceHandle m_scaleRoutine;
};
