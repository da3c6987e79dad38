/*
 * Stands a boat's model on a turntable under the stage camera and animates it through two sequence
 * handles. Initialize has to run first, since the turning, scaling and hiding all act on the
 * turntable it creates. Selecting runs the endless turn and the growth side by side; deselecting
 * replaces both with one sequence that settles yaw and scale together. Yaw is kept in m_yaw, so a
 * new sequence carries on from the heading the last one left.
 */
#include "game/shop_ui/UI_BoatItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/shop/CustomBoat.h"
#include "game/shop_ui/BoatList.h"
#include "game/shop_ui/UiBoatModel.h"
#include "game/ui/UiModelAnchor.h"

// The anchor moves a tilted node; the turntable turns on it, so the boat
// spins about its own upright seen a little from above.
void UI_BoatItem::Initialize(CustomBoat& boat, int index, engine::Camera& stage) {
    Index = index;
    m_boat = &boat;
    engine::GameObject& tilt = engine::GameObject::Create(name() + "Stand", stage.transform());
    tilt.transform().SetLocalRotation(engine::Quaternion::Euler(m_tilt, 0.0f, 0.0f));
    engine::GameObject& turntable = engine::GameObject::Create("BoatParent", tilt.transform());
    m_boatParent = turntable.transform();
    // Has to follow the assignment of m_boatParent, without which SetYaw would only record the
    // angle and leave the node unturned.
    SetYaw(kRestingYaw);
    UiBoatModel::Show(boat, turntable.transform());
    auto& anchor = gameObject().AddComponent<UiModelAnchor>();
    anchor.m_camera = &stage;
    anchor.m_node = tilt.transform();
    anchor.m_modelWidth = m_modelWidth;
}

void UI_BoatItem::OnSelect() {
    // Taking over m_rotateRoutine also ends a ReturnToStill still under way, which would otherwise
    // keep pulling yaw and scale back to rest.
    Restart(m_rotateRoutine, Idle());
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.WhooshIn);
    }
    Restart(m_scaleRoutine, ScaleToSelected());
}

void UI_BoatItem::OnDeselect() {
    // ReturnToStill drives the scale too but lives in m_rotateRoutine, so a running growth must be
    // stopped here or both would write the scale each frame.
    StopSequence(m_scaleRoutine);
    Restart(m_rotateRoutine, ReturnToStill());
}

void UI_BoatItem::SetModelShown(bool shown) {
    // Only the turntable is switched, and only on a change; the tilted node above it and this
    // entry stay active.
    if (m_boatParent && m_boatParent->gameObject().activeSelf() != shown) {
        m_boatParent->gameObject().SetActive(shown);
    }
}

void UI_BoatItem::OnPointerClick(const engine::PointerEventData& event) {
    (void)event;
    if (BoatList* list = GetComponentInParent<BoatList>()) {
        list->Select(*this);
    }
}

engine::Sequence UI_BoatItem::Idle() {
    while (true) {
        // At 10 degrees per second a frame of 0.02 s adds 0.2 degrees. The fmod wraps the heading
        // at 360, so it doesn't grow without bound and lose float precision.
        SetYaw(std::fmod(m_yaw + engine::Time::deltaTime() * m_rotateSpeed, 360.0f));
        co_await engine::NextFrame{};
    }
}

// The last scale set is just under the selected one.
engine::Sequence UI_BoatItem::ScaleToSelected() {
    // Halfway, after 0.125 s, t is 0.5 and the scale 1.2.
    for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / kChangeSeconds) {
        SetScale(engine::Mathf::Lerp(1.0f, kSelectedScale, t));
        co_await engine::NextFrame{};
    }
}

// Eases from wherever the turn and the growth were towards the resting
// heading and size, and ends exactly there.
engine::Sequence UI_BoatItem::ReturnToStill() {
    // SetScale is uniform, so x stands for all three axes.
    const float fromScale = m_boatParent ? m_boatParent->localScale().x : 1.0f;
    for (float t = 0.0f; t <= 1.0f; t += engine::Time::deltaTime() / kChangeSeconds) {
        // Starts from the current m_yaw, not a stored start, so the steps compound: from 300
        // degrees, t = 0.5 gives 250 and a following t = 0.6 gives 220.
        SetYaw(engine::Mathf::Lerp(m_yaw, kRestingYaw, t));
        SetScale(engine::Mathf::Lerp(fromScale, 1.0f, t));
        co_await engine::NextFrame{};
    }
    // t advances by frame time and can jump past 1 without landing on it, so the resting pose is
    // set outright.
    SetYaw(kRestingYaw);
    SetScale(1.0f);
}

void UI_BoatItem::SetYaw(float degrees) {
    m_yaw = degrees;
    if (m_boatParent) {
        m_boatParent->SetLocalRotation(engine::Quaternion::Euler(0.0f, m_yaw, 0.0f));
    }
}

void UI_BoatItem::SetScale(float scale) {
    if (m_boatParent) {
        m_boatParent->SetLocalScale({scale, scale, scale});
    }
}

void UI_BoatItem::Restart(engine::SequenceHandle& handle, engine::Sequence sequence) {
    // The running sequence is stopped before its handle is overwritten; afterwards this class
    // would have no hold on it.
    StopSequence(handle);
    handle = StartSequence(std::move(sequence));
}
