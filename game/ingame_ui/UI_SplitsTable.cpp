/*
 * Fills the table when it is enabled and not again while it stays open, so it shows the splits as
 * they stood at that moment. Rows beyond the number of checkpoints are hidden, and checkpoints
 * beyond the number of rows are left out.
 */
#include "game/ingame_ui/UI_SplitsTable.h"

#include <cstddef>
#include <string>

#include "engine/ui/Text.h"
#include "game/ghosts/RaceTiming.h"
#include "game/ui/Formatting.h"
#include "game/ui/GapText.h"

namespace {

constexpr float kUntimed = -1.0f;
constexpr const char* kNoTime = "-";

// Zero still counts as a time; a negative value marks a missing one, as in RaceTiming's splits.
std::string TimeOrDash(float seconds) {
    return seconds >= 0.0f ? Formatting::GetTimeAsString(seconds) : kNoTime;
}

}  // namespace

void UI_SplitsTable::OnEnable() {
    const RaceTiming* timing = RaceTiming::Instance();
    const std::size_t count = timing != nullptr ? timing->Splits().size() : 0;
    if (m_table) {
        m_table->SetActive(count > 0);
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].row) {
            m_rows[i].row->SetActive(i < count);
        }
        // This also guards timing, since count is 0 when there is none.
        if (i < count) {
            const std::vector<float>& best = timing->BestSplits();
            Fill(m_rows[i], timing->Splits()[i], i < best.size() ? best[i] : kUntimed);
        }
    }
}

void UI_SplitsTable::Fill(const Row& row, float run, float best) {
    if (!row.run || !row.best || !row.gap) {
        return;
    }
    row.run->SetText(TimeOrDash(run));
    row.best->SetText(TimeOrDash(best));
    // Subtracting a missing time would give a false gap: 40 against -1 would read as 41 seconds
    // behind.
    if (run < 0.0f || best < 0.0f) {
        row.gap->SetText(kNoTime);
        row.gap->color = GapText::LevelColour(GapText::Backdrop::Panel);
        return;
    }
    const GapText gap = GapText::Of(run - best, GapText::Backdrop::Panel);
    row.gap->SetText(gap.c_str());
    row.gap->color = gap.colour;
}
