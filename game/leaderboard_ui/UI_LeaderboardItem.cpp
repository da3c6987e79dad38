/*
 * Fills one leaderboard row from its data and passes a ghost request up to the list that holds the
 * row. Initialize stores the data before it shows anything, because ShowName, ShowScore and the
 * later LoadGhost all read that copy. Widgets are tested before use, so a row that lacks one still
 * shows the rest.
 */
#include "game/leaderboard_ui/UI_LeaderboardItem.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/leaderboard_ui/LeaderboardName.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/ui/Formatting.h"

void UI_LeaderboardItem::Initialize(Type type, const LeaderboardPlayerData& playerData, bool showGhost) {
    m_playerData = playerData;
    if (m_playerData.Rank <= 0) {
        m_playerData.Rank = 1;
    }
    if (!showGhost && m_buttonGhost) {
        m_buttonGhost->Hide();
    }
    ShowName(type);
    ShowScore();
    ShowColours(type);
}

void UI_LeaderboardItem::LoadGhost() {
    OnGhostChosen.Raise();
    Quill::Save::SetBool(SaveKeys::HasChallengedAnotherPlayer, true);
    // A row outside any UI_Leaderboard still raises the event and sets the flag, but loads
    // nothing.
    if (auto* list = gameObject().GetComponentInParent<UI_Leaderboard>()) {
        list->LoadGhost(m_playerData);
    }
}

void UI_LeaderboardItem::ShowName(Type type) {
    const bool hasTime = m_playerData.Score > 0;
    if (m_buttonGhost) {
        if (hasTime) {
            m_buttonGhost->SetEnabled(true);
        } else {
            m_buttonGhost->Hide();
        }
    }
    if (!m_textName) {
        return;
    }
    const std::string name = type == Type::Player ? PlayerData::kNoNick : m_playerData.Nick;
    const std::string rank = hasTime ? std::to_string(m_playerData.Rank) + ". " : std::string();
    engine::Text& text = *m_textName;
    // The rank is measured first and the name gets what is left: in a field 300 wide, a rank 40
    // wide leaves 260.
    const float field = engine::RectTransform::Of(text.gameObject()).sizeDelta.x;
    const float room = field - LeaderboardName::Width(rank, text.font(), text.fontSize);
    text.SetText(rank + LeaderboardName::Clean(name, text.font(), text.fontSize, room));
}

void UI_LeaderboardItem::ShowScore() {
    if (!m_textScore) {
        return;
    }
    // A score of 2474 gives 24.74 seconds; the -1 of a level without a best gives -0.01 and so
    // shows dashes.
    const float time = Leaderboard::ConvertScoreToTime(m_playerData.Score);
    m_textScore->SetText(time > 0.0f ? Formatting::GetTimeAsString(time) : "---");
}

void UI_LeaderboardItem::ShowColours(Type type) {
    // Even has no branch below and keeps this light default.
    const engine::Color* background = &m_bgColorLight;
    if (type == Type::Player) {
        background = &m_bgColorPlayer;
        for (engine::Text* text : {m_textName.Get(), m_textScore.Get()}) {
            if (text != nullptr) {
                text->color = m_textColorPlayer;
            }
        }
    } else if (type == Type::Odd) {
        background = &m_bgColorDark;
    }
    if (m_bg) {
        m_bg->color = *background;
    }
}
