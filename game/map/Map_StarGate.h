#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/TextMesh.h"

class Map_LevelNode;

// A gate on the map in front of a level: closed until the player holds
// enough stars in total and the level before it is open, broken open after.
// It tells a player held back by it how many stars it takes, for a while.
class Map_StarGate : public engine::Behaviour {
public:
    static constexpr float kNotificationSeconds = 5.0f;  // of game time

    void Start() override;
    // Shows or hides the notice; a shown one hides itself after a while.
    void SetNotification(bool active);

    engine::Ref<engine::GameObject> m_gateSolid;
    engine::Ref<engine::GameObject> m_gateBroken;
    engine::Ref<Map_LevelNode> m_prevLevelNode;
    int m_requiredStars = 0;
    engine::Ref<engine::TextMesh> m_textAmount;
    engine::Ref<engine::TextMesh> m_notificationText;
    engine::Ref<engine::GameObject> m_notification;

private:
    engine::Sequence WaitAndHideNotification();
    bool IsOpen() const;

    engine::SequenceHandle m_hideNotification;
};
