/*
 * Finds the map screen's popups on waking and takes a tapped node through to its level.
 * OpenPrewarm remembers the node and opens the level popup; LoadLevel later passes that same node
 * to the MapManager. The popups all go through one PopupManager stack, which the MapManager is
 * given as well. The boat button is hidden when the level or friends popup is asked for and comes
 * back through ClosePrewarm.
 */
#include "game/map/UI_Map.h"

#include <string>

#include "engine/core/Log.h"
#include "game/leaderboard_ui/Button_Friends.h"
#include "game/leaderboard_ui/Popup_AddFriend.h"
#include "game/leaderboard_ui/Popup_Friends.h"
#include "game/leaderboard_ui/Popup_InsertName.h"
#include "game/leaderboard_ui/UI_Leaderboard.h"
#include "game/map/MapManager.h"
#include "game/map/Map_LevelNode.h"
#include "game/map/Popup_MapPrewarm.h"
#include "game/ui/PopupManager.h"

void UI_Map::AwakeSingleton() {
    if (m_genericUIPrefab != nullptr) {
        Instantiate(*m_genericUIPrefab);
    } else {
        engine::Log::Error("The map's UI has no generic UI layer to make");
    }
    m_popupManager = GetComponent<::PopupManager>();
    m_popupMapPrewarm = GetComponentInChildren<Popup_MapPrewarm>(true);
    m_popupFriends = GetComponentInChildren<Popup_Friends>(true);
    m_popupName = GetComponentInChildren<Popup_InsertName>(true);
    m_popupAddFriend = GetComponentInChildren<Popup_AddFriend>(true);
    // The stack is handed over just this once, so the MapManager has to exist before this object
    // wakes.
    if (MapManager* map = MapManager::Instance()) {
        map->m_mapPopups = m_popupManager;
    }
}

void UI_Map::OnEnable() {
    // The level sent with the event is not used; the node remembered by OpenPrewarm decides what
    // is loaded.
    m_ghostReady = UI_Leaderboard::OnGhostReady.Subscribe([this](LevelData&) { LoadLevel(); });
    m_friendsPressed = Button_Friends::OnPressed.Subscribe([this] { OpenFriends(); });
}

void UI_Map::OnDisable() {
    UI_Leaderboard::OnGhostReady.Unsubscribe(m_ghostReady);
    m_ghostReady = 0;
    Button_Friends::OnPressed.Unsubscribe(m_friendsPressed);
    m_friendsPressed = 0;
}

bool UI_Map::IsPopupOpen() const {
    return m_popupManager && !m_popupManager->Popups().empty();
}

void UI_Map::OpenPrewarm(Map_LevelNode& node) {
    // Tested before anything changes, so a refused opening leaves the boat button and the earlier
    // selection as they were.
    if (!m_popupManager || !m_popupMapPrewarm || !node.m_levelData) {
        engine::Log::Error("The map has no level popup for '" + node.name() + "'");
        return;
    }
    SetBoatEnabled(false);
    m_selectedLevel = &node;
    m_popupManager->OpenPopup(*m_popupMapPrewarm, false);
    m_popupMapPrewarm->Initialize(*node.m_levelData);
}

void UI_Map::ClosePrewarm() {
    SetBoatEnabled(true);
}

void UI_Map::SetBoatEnabled(bool enabled) {
    if (m_buttonBoats) {
        m_buttonBoats->SetActive(enabled);
    }
}

void UI_Map::LoadLevel() {
    if (!m_selectedLevel) {
        engine::Log::Error("No level is selected on the map; nothing to load");
        return;
    }
    MapManager::LoadLevel(*m_selectedLevel);
}

void UI_Map::PollName() {
    engine::Log::Info("The player has no name yet; the map asks for one");
    OpenOnStack(m_popupName.Get(), "name entry");
}

void UI_Map::OpenFriends() {
    SetBoatEnabled(false);
    OpenOnStack(m_popupFriends.Get(), "friends");
}

void UI_Map::OpenOnStack(Popup* popup, const char* what) {
    // A null popup is one that was not found on waking; it is logged under the name in what, and
    // the stack is left alone.
    if (!m_popupManager || popup == nullptr) {
        engine::Log::Error(std::string("The map has no ") + what + " popup to open");
        return;
    }
    m_popupManager->OpenPopup(*popup, false);
}
