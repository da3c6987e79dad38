/*
 * Combines two jobs that run side by side. The pointer handlers react to this zone and steer the
 * kayak through Steer, while Update polls the pointer for the whole screen and keeps the static
 * Down flag and events current.
 */
#include "game/kayak/UserInput.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/progress/RaceState.h"

using engine::Input;

bool UserInput::IsPointerOverUIObject() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        return false;
    }
    // A failed ray cast counts as not being over the UI, so the press still goes through.
    try {
        return events->IsPointerOverGameObject();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("UI ray cast failed: ") + error.what());
        return false;
    }
}

void UserInput::Start() {
    Down = false;
}

void UserInput::Update() {
    // In the map a finger on a button or popup does not count as a drag.
    const bool overUiMatters = engine::EventSystem::current() != nullptr && RaceState::Current() == nullptr;
    // The UI ray cast runs only for a held pointer on the map; in a race, pressing a zone still
    // counts as Down.
    Down = Input::IsPointerHeld() && !(overUiMatters && IsPointerOverUIObject());
    const engine::Vector2 pointer = Input::pointerPosition();
    // m_wasDown is cleared only at release, so a finger that slides onto a button and back does
    // not raise OnDown again. OnDown comes before the first OnDrag of a press, whose offset is
    // zero.
    if (Down && !m_wasDown) {
        m_downPos = {pointer.x, pointer.y, 0.0f};
        m_prevPos = m_downPos;
        m_wasDown = true;
        OnDown.Raise();
    }
    if (Down) {
        OnDrag.Raise({m_prevPos.x - pointer.x, m_prevPos.y - pointer.y});
    }
    if (Input::GetPointerUp()) {
        OnUp.Raise();
        Down = false;
        m_wasDown = false;
    }
}

void UserInput::Steer(Player::Direction direction, bool paddle) {
    // Without a kayak in the scene the zones steer nothing.
    if (Player* player = Player::Instance()) {
        player->SetPaddling(direction, paddle);
    }
}

void UserInput::OnPointerDown(const engine::PointerEventData&) {
    Steer(m_direction, true);
}

void UserInput::OnPointerUp(const engine::PointerEventData&) {
    Steer(m_direction, false);
}

// A mouse also enters and leaves zones while hovering; only a held pointer
// slides between zones, as a finger does.
void UserInput::OnPointerEnter(const engine::PointerEventData&) {
    if (Input::IsPointerHeld()) {
        Steer(m_direction, true);
    }
}

void UserInput::OnPointerExit(const engine::PointerEventData&) {
    if (Input::IsPointerHeld()) {
        Steer(m_direction, false);
    }
}
