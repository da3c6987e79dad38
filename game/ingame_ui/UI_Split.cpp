/*
 * Polls the split to be shown and rewrites the badge when its checkpoint number differs from
 * m_shown, the number last written. Without a RaceTiming the default split has checkpoint 0, which
 * hides the badge like an expired one.
 */
#include "game/ingame_ui/UI_Split.h"

#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "game/ghosts/RaceTiming.h"
#include "game/ui/Formatting.h"
#include "game/ui/GapText.h"

// Written once per checkpoint, not every frame.
void UI_Split::Update() {
    const RaceTiming* timing = RaceTiming::Instance();
    const RaceTiming::Split split = timing != nullptr ? timing->ShownSplit() : RaceTiming::Split{};
    // The references are tested before m_shown is stored, so a split is not marked as written
    // while a text is missing.
    if (split.checkpoint == m_shown || !m_badge || !m_gap || !m_caption) {
        return;
    }
    m_shown = split.checkpoint;
    m_badge->SetActive(m_shown != 0);
    if (m_shown == 0) {
        return;
    }
    if (split.best) {
        Show(split.checkpoint, split.time, *split.best);
    } else {
        ShowWithoutBest(split.checkpoint, split.time);
    }
}

// Negative means faster than the best: 30.00 against 30.16 gives -0.16.
void UI_Split::Show(int checkpoint, float time, float best) {
    const GapText gap = GapText::Of(time - best);
    m_gap->SetText(gap.c_str());
    m_gap->color = gap.colour;
    m_caption->SetText("Checkpoint " + std::to_string(checkpoint) + "  " + Formatting::GetTimeAsString(time));
}

void UI_Split::ShowWithoutBest(int checkpoint, float time) {
    m_gap->SetText(Formatting::GetTimeAsString(time));
    m_gap->color = GapText::LevelColour();
    m_caption->SetText("Checkpoint " + std::to_string(checkpoint));
}
