/*
 * Sets up the global and the friends list of one level and switches between them. Initialize goes
 * through SetGlobal just as a change of scope does, so the choice is stored before Show applies it
 * to lists and buttons.
 */
#include "game/leaderboard_ui/UI_LeaderboardMaster.h"

#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/services/Analytics.h"

void UI_LeaderboardMaster::Initialize(LevelData& levelData, bool showGhost, bool useCache) {
    if (m_lbGlobal) {
        m_lbGlobal->Initialize(levelData, Leaderboard::Type::Global, showGhost, useCache);
    }
    if (m_lbFriends) {
        m_lbFriends->Initialize(levelData, Leaderboard::Type::Friends, showGhost, useCache);
    }
    // Both lists have been initialized by now, whichever is shown. With friends preferred, this
    // call raises OnFriendsListShown too.
    SetGlobal(!GameSave::FriendsPreferred());
}

void UI_LeaderboardMaster::SetGlobal(bool global) {
    GameSave::SetFriendsPreferred(!global);
    if (!global) {
        OnFriendsListShown.Raise();
        Quill::Save::SetBool(SaveKeys::HasOpenedFriendsList, true);
        Analytics::SubmitEvent(Analytics::Event::FriendsLeaderboardButtonPressed);
    }
    Show(global);
}

void UI_LeaderboardMaster::SnapListsToPlayer() {
    // The list that is not shown is scrolled as well; an unset one is skipped.
    for (UI_Leaderboard* list : {m_lbGlobal.Get(), m_lbFriends.Get()}) {
        if (list != nullptr) {
            list->SnapToSelf();
        }
    }
}

void UI_LeaderboardMaster::Show(bool global) {
    if (m_buttonGlobal) {
        m_buttonGlobal->SetEnabled(global);
    }
    if (m_buttonFriends) {
        m_buttonFriends->SetEnabled(!global);
    }
    if (m_lbGlobal) {
        m_lbGlobal->SetActive(global);
    }
    if (m_lbFriends) {
        m_lbFriends->SetActive(!global);
    }
}
