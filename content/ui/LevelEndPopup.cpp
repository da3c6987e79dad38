/*
 * Builds the level end popup as an inactive frame with the run's result on the left and the
 * leaderboard on the right. Each helper creates its widgets under the column it is given and
 * stores them in the fields of Popup_LevelEnd or UI_SplitsTable, which show placeholders until
 * those components write to them. That wiring has to lie between Attach and Finish, since Finish
 * activates the popup and lets its creation step run.
 */
#include "content/ui/LevelEndPopup.h"

#include <memory>
#include <string>

#include "content/ui/LeaderboardPanel.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/StarDisplay.h"
#include "content/ui/UiMotion.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ingame_ui/Popup_LevelEnd.h"
#include "game/ingame_ui/UI_SplitsTable.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vector2;
namespace colour = uilook::colour;

// The body comes out 996 wide: 470 for the result, a gap of 40 and the remaining 486 for the
// leaderboard. Its rows are 470 wide, so widening the panel's left column soon leaves them too
// little room.
constexpr Vector2 kPanel{1060.0f, 640.0f};
// Inside the panel's padding and below its header.
constexpr Vector2 kBody{kPanel.x - 64.0f, kPanel.y - 64.0f - uilook::size::HeaderHeight};
constexpr float kColumn = 470.0f;  // the result's column, left of the leaderboard

using Clip = std::shared_ptr<const engine::AnimationClip>;

// The run's time lands with a small bounce as the count-up starts.
const Clip& TimeLanding() {
    // Made on the first call and shared by later popups; the clip is const, so no popup can alter
    // another's. The scale overshoots to 1.12 at 0.18 s and rests at 1 by 0.32 s.
    static const Clip clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("LevelEndTime");
        uimotion::ScaleXY(*made, "", AnimationCurve({{0.0f, 0.7f}, {0.18f, 1.12f}, {0.32f, 1.0f}}));
        return made;
    }();
    return clip;
}

// The way back to the map and the way into the level again, side by side
// at the column's foot.
void LeaveButtons(GameObject& column, Popup_LevelEnd& popup) {
    // Two buttons and one gap fill the column's width exactly; they hang from its opposite bottom
    // corners.
    const Vector2 size{(kColumn - uilook::size::Gap) * 0.5f, uilook::size::PrimaryButton.y};
    engine::Button& map = uikit::SecondaryButton(column, "MapButton", "Map", uilook::icon::Map);
    uikit::Place(map.gameObject(), {0.0f, 0.0f}, {0.0f, 8.0f}, size);
    engine::Button& restart = uikit::PrimaryButton(column, "RestartButton", "Retry", uilook::icon::Retry);
    uikit::Place(restart.gameObject(), {1.0f, 0.0f}, {0.0f, 8.0f}, size);
    // The handlers hold a Ref, which tests false once the popup is gone, so a late click does
    // nothing.
    engine::Ref<Popup_LevelEnd> owner = &popup;
    map.onClick.Subscribe([owner] {
        if (owner) {
            owner->Confirm();
        }
    });
    restart.onClick.Subscribe([owner] {
        if (owner) {
            owner->Restart();
        }
    });
}

constexpr int kSplitColumns = 4;  // the most checkpoints a level has
constexpr float kSplitLine = 22.0f;
constexpr float kSplitLabels = 90.0f;  // the width of the lines' names
// (470 - 90) / 4 gives 95 units for each checkpoint.
constexpr float kSplitColumn = (kColumn - kSplitLabels) / kSplitColumns;
constexpr float kSplitsTop = 298.0f;  // under the stars

engine::Text& SplitCell(GameObject& column, const char* name, std::string_view text, int line, float width) {
    engine::Text& cell = uikit::Label(column, name, text, uikit::TextStyle::Number, {0.0f, 1.0f},
                                      {0.0f, -kSplitLine * static_cast<float>(line)}, {width, kSplitLine});
    cell.fontSize = 18.0f;
    cell.wrap = false;
    return cell;
}

// Under the stars: a column per checkpoint with the run's time there, the
// best run's and the difference, after a column naming the lines.
void SplitsTable(GameObject& resultColumn) {
    GameObject& table = uikit::Element(resultColumn, "Splits", {0.0f, 1.0f}, {0.0f, -kSplitsTop},
                                       {kColumn, kSplitLine * 4.0f});
    auto& well = table.AddComponent<engine::Image>();
    well.color = colour::PanelInset;
    well.cornerRadius = 12.0f;
    well.raycastTarget = false;
    // The component sits on the column, not on the table it refers to, so hiding the table leaves
    // the component active.
    auto& splits = resultColumn.AddComponent<UI_SplitsTable>();
    splits.m_table = table;
    GameObject& names =
        uikit::Element(table, "Names", {0.0f, 1.0f}, Vector2::zero, {kSplitLabels, kSplitLine * 4.0f});
    // The order must match the line numbers given to the cells below: checkpoint, run, best, gap.
    const char* lines[] = {"Split", "This run", "Best", "+/-"};
    for (int line = 0; line < 4; ++line) {
        SplitCell(names, lines[line], lines[line], line, kSplitLabels).color = colour::PanelTextSoft;
    }
    // Checkpoints count from 1 for their label but from 0 for their place: the third starts at 90
    // + 2 * 95 = 280.
    for (int checkpoint = 1; checkpoint <= kSplitColumns; ++checkpoint) {
        GameObject& column =
            uikit::Element(table, "Split" + std::to_string(checkpoint), {0.0f, 1.0f},
                           {kSplitLabels + kSplitColumn * static_cast<float>(checkpoint - 1), 0.0f},
                           {kSplitColumn, kSplitLine * 4.0f});
        SplitCell(column, "Checkpoint", std::to_string(checkpoint), 0, kSplitColumn).color =
            colour::PanelTextSoft;
        // Each entry of m_rows is one checkpoint's column, in checkpoint order, so index 0 is
        // checkpoint 1.
        splits.m_rows.push_back({column, &SplitCell(column, "Run", "-", 1, kSplitColumn),
                                 &SplitCell(column, "Best", "-", 2, kSplitColumn),
                                 &SplitCell(column, "Gap", "-", 3, kSplitColumn)});
    }
}

// The run's time, the best or the record, the stars, the splits and the buttons.
void Result(GameObject& body, Popup_LevelEnd& popup) {
    // Measured down from the column's top, the time takes 4 to 88, the best 90 to 138, the stars
    // start at 144 and the splits take 298 to 386. A taller part means moving those under it.
    GameObject& column = uikit::Element(body, "Result", {0.0f, 0.5f}, Vector2::zero, {kColumn, kBody.y});
    engine::Text& time = uikit::Label(column, "RunTime", "0:00.00", uikit::TextStyle::Number, {0.5f, 1.0f},
                                      {0.0f, -4.0f}, {kColumn, 84.0f});
    time.fontSize = 76.0f;
    auto& landing = time.gameObject().AddComponent<engine::Animation>();
    // The landing waits for the popup to play it through m_levelEndAnimator.
    landing.playAutomatically = false;
    landing.SetClip(TimeLanding());
    engine::Text& best = uikit::Label(column, "BestTime", "", uikit::TextStyle::Heading, {0.5f, 1.0f},
                                      {0.0f, -90.0f}, {kColumn, 48.0f});
    best.fontSize = 32.0f;
    best.color = colour::Primary;
    popup.m_textActiveTime = &time;
    popup.m_textBestTime = &best;
    popup.m_levelEndAnimator = &landing;
    StarDisplay(column, {0.0f, -144.0f}, kColumn);
    SplitsTable(column);
    LeaveButtons(column, popup);
}

}  // namespace

void BuildLevelEndPopup(engine::GameObject& layer) {
    PopupFrame frame(layer, "Popup_LevelEnd", "Finish", colour::AccentBlue, kPanel);
    auto& popup = frame.Attach<Popup_LevelEnd>();
    Result(frame.body(), popup);
    BuildLeaderboardPanel(frame.body(), {1.0f, 0.5f}, Vector2::zero, {kBody.x - kColumn - 40.0f, kBody.y});
    frame.Finish();
}

}  // namespace content
