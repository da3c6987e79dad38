/*
 * Rewrites the text from the run's timer on each LateUpdate; without a current run the last text
 * stays.
 */
#include "game/ingame_ui/RaceTimerLabel.h"

#include "engine/ui/Text.h"
#include "game/progress/RaceState.h"
#include "game/ui/Formatting.h"

void RaceTimerLabel::Start() {
    m_text = GetComponent<engine::Text>();
}

void RaceTimerLabel::LateUpdate() {
    const RaceState* run = RaceState::Current();
    if (m_text && run != nullptr) {
        m_text->SetText(Formatting::GetTimeAsString(run->Timer()));
    }
}
