#include "game/ingame_ui/UI_Timer.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/progress/RaceState.h"
#include "game/ui/Formatting.h"

void UI_Timer::Update() {
    const RaceState* run = RaceState::Current();
    if (!m_text || run == nullptr) {
        return;
    }
    // Short enough for the string's own buffer: no allocation per frame.
    const std::string time = Formatting::GetTimeAsString(run->Timer());
    if (time != m_text->text()) {
        m_text->SetText(time);
    }
}
