/*
 * Turns the image by 430 degrees per second of game time, about 7.2 degrees in a frame of 1/60 s,
 * and shows or hides it.
 */
#include "game/ui/LoadingIndicator.h"

#include "engine/core/Time.h"

void LoadingIndicator::Update() {
    if (!m_indicator) {
        return;
    }
    engine::Transform& image = m_indicator->transform();
    engine::Vector3 angles = image.localEulerAngles();
    angles.z -= kDegreesPerSecond * engine::Time::deltaTime();  // clockwise
    image.SetLocalEulerAngles(angles);
}

void LoadingIndicator::SetEnabled(bool enabled) {
    if (m_indicator) {
        m_indicator->SetActive(enabled);
    }
}
