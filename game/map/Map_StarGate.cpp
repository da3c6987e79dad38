/*
 * Shows a gate as solid or broken and runs a timed notice about the stars it takes. The gate's
 * look is decided once, in Start, from the star total and the level before it.
 */
#include "game/map/Map_StarGate.h"

#include <string>

#include "game/map/Map_LevelNode.h"
#include "game/progress/LevelLibrary.h"

void Map_StarGate::Start() {
    if (m_textAmount) {
        m_textAmount->text = std::to_string(m_requiredStars);
    }
    if (m_notificationText) {
        m_notificationText->text = "You need " + std::to_string(m_requiredStars) + " stars to continue";
    }
    const bool open = IsOpen();
    if (m_gateSolid) {
        m_gateSolid->SetActive(!open);
    }
    if (m_gateBroken) {
        m_gateBroken->SetActive(open);
    }
}

// A gate without the node before it counts that level as locked.
bool Map_StarGate::IsOpen() const {
    const Map_LevelNode* previous = m_prevLevelNode.Get();
    // Asks the level data rather than the node's own flag, so the answer does not depend on the
    // node having been initialized.
    const bool previousLocked =
        previous == nullptr || !previous->m_levelData || LevelData::IsLevelLocked(*previous->m_levelData);
    return !previousLocked && LevelLibrary::GetTotalStarCount() >= m_requiredStars;
}

void Map_StarGate::SetNotification(bool active) {
    // Hiding leaves a running wait alone: at its end it hides the notice again, which changes
    // nothing.
    if (m_notification) {
        m_notification->SetActive(active);
    }
    if (active) {
        // Shown again, it stays its full time from now.
        StopSequence(m_hideNotification);
        m_hideNotification = StartSequence(WaitAndHideNotification());
    }
}

engine::Sequence Map_StarGate::WaitAndHideNotification() {
    co_await engine::WaitSeconds(kNotificationSeconds);
    if (m_notification) {
        m_notification->SetActive(false);
    }
}
