/*
 * Polls the lead gap on a countdown and sets the badge, text and colour from it.
 */
#include "game/ingame_ui/UI_RaceGap.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ghosts/RaceTiming.h"
#include "game/ui/GapText.h"

void UI_RaceGap::Update() {
    m_timer -= engine::Time::deltaTime();
    if (m_timer > 0.0f || !m_badge || !m_text) {
        return;
    }
    // Set afresh, not added to, so overshoot is dropped: with frames of 0.03 s an update comes
    // every fourth frame, 0.12 s apart.
    m_timer = kInterval;
    const RaceTiming* timing = RaceTiming::Instance();
    const std::optional<float> gap = timing != nullptr ? timing->LeadGap() : std::nullopt;
    m_badge->SetActive(gap.has_value());
    if (!gap) {
        return;
    }
    const GapText text = GapText::Of(*gap);
    m_text->SetText(text.c_str());
    m_text->color = text.colour;
}
