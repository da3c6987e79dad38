#include "game/ingame_ui/RaceTimerLabel.h"

#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/ui/Formatting.h"

void RaceTimerLabel::Start() {
    m_text = GetComponent<engine::Text>();
}

void RaceTimerLabel::LateUpdate() {
    const GameManager* run = GameManager::Instance();
    if (m_text && run != nullptr) {
        m_text->SetText(Formatting::GetTimeAsString(run->Timer()));
    }
}
