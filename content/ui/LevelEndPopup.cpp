#include "content/ui/LevelEndPopup.h"

#include <memory>
#include <string>

#include "content/ui/LeaderboardPanel.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/StarDisplay.h"
#include "content/ui/UiMotion.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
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

constexpr Vector2 kPanel{1060.0f, 640.0f};
// Inside the panel's padding and below its header.
constexpr Vector2 kBody{kPanel.x - 64.0f, kPanel.y - 64.0f - uilook::size::HeaderHeight};
constexpr float kColumn = 470.0f;  // the result's column, left of the leaderboard

using Clip = std::shared_ptr<const engine::AnimationClip>;

// The run's time lands with a small bounce as the count-up starts.
const Clip& TimeLanding() {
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
    const Vector2 size{(kColumn - uilook::size::Gap) * 0.5f, uilook::size::PrimaryButton.y};
    engine::Button& map = uikit::SecondaryButton(column, "MapButton", "Map", uilook::icon::Map);
    uikit::Place(map.gameObject(), {0.0f, 0.0f}, {0.0f, 8.0f}, size);
    engine::Button& restart = uikit::PrimaryButton(column, "RestartButton", "Retry", uilook::icon::Retry);
    uikit::Place(restart.gameObject(), {1.0f, 0.0f}, {0.0f, 8.0f}, size);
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

constexpr int kSplitRows = 4;  // the most checkpoints a level has
constexpr float kSplitRowHeight = 24.0f;
constexpr float kSplitColumns[] = {0.0f, 150.0f, 270.0f, 390.0f};  // left edges: name, run, best, gap
constexpr float kSplitColumnWidth = 120.0f;

engine::Text& SplitCell(GameObject& row, const char* name, std::string_view text, int column) {
    engine::Text& cell = uikit::Label(row, name, text, uikit::TextStyle::Number, {0.0f, 0.5f},
                                      {kSplitColumns[column], 0.0f}, {kSplitColumnWidth, kSplitRowHeight});
    cell.fontSize = uilook::size::SmallText;
    return cell;
}

GameObject& SplitRow(GameObject& table, const std::string& name, int line) {
    return uikit::Element(table, name, {0.0f, 1.0f}, {0.0f, -kSplitRowHeight * static_cast<float>(line)},
                          {kColumn, kSplitRowHeight});
}

// Under the stars: the run's time at each checkpoint beside the best run's.
void SplitsTable(GameObject& column) {
    GameObject& table = uikit::Element(column, "Splits", {0.5f, 1.0f}, {0.0f, -286.0f},
                                       {kColumn, kSplitRowHeight * (kSplitRows + 1)});
    auto& splits = column.AddComponent<UI_SplitsTable>();
    splits.m_table = table;
    GameObject& header = SplitRow(table, "Header", 0);
    const char* titles[] = {"Checkpoint", "This run", "Best", "+/-"};
    for (int cell = 0; cell < 4; ++cell) {
        SplitCell(header, titles[cell], titles[cell], cell).color = colour::PanelTextSoft;
    }
    for (int line = 1; line <= kSplitRows; ++line) {
        GameObject& row = SplitRow(table, "Split" + std::to_string(line), line);
        SplitCell(row, "Checkpoint", std::to_string(line), 0);
        splits.m_rows.push_back({row, &SplitCell(row, "Run", "-", 1), &SplitCell(row, "Best", "-", 2),
                                 &SplitCell(row, "Gap", "-", 3)});
    }
}

// The run's time, the best or the record, the stars, the splits and the buttons.
void Result(GameObject& body, Popup_LevelEnd& popup) {
    GameObject& column = uikit::Element(body, "Result", {0.0f, 0.5f}, Vector2::zero, {kColumn, kBody.y});
    engine::Text& time = uikit::Label(column, "RunTime", "0:00.00", uikit::TextStyle::Number, {0.5f, 1.0f},
                                      {0.0f, -4.0f}, {kColumn, 96.0f});
    time.fontSize = 80.0f;
    auto& landing = time.gameObject().AddComponent<engine::Animation>();
    landing.playAutomatically = false;
    landing.SetClip(TimeLanding());
    engine::Text& best = uikit::Label(column, "BestTime", "", uikit::TextStyle::Heading, {0.5f, 1.0f},
                                      {0.0f, -104.0f}, {kColumn, 52.0f});
    best.fontSize = 32.0f;
    best.color = colour::Primary;
    popup.m_textActiveTime = &time;
    popup.m_textBestTime = &best;
    popup.m_levelEndAnimator = &landing;
    StarDisplay(column, {0.0f, -168.0f}, kColumn);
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
