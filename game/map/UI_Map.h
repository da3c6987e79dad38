#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"

namespace engine {
class Prefab;
}

class Map_LevelNode;
class Popup;
class PopupManager;
class Popup_AddFriend;
class Popup_Friends;
class Popup_InsertName;
class Popup_MapPrewarm;

// The root of the map's screen: its popup stack and popups, the level popup
// a tapped node opens, the level it loads, and the boat-shop button, which
// hides while a map popup is up, and the social popups (name entry,
// friends, add friend) the friends button and the online start-up open. Built inactive with its fields set:
// its creation step makes the shared generic layer from m_genericUIPrefab, finds the popups among its
// descendants and hands the map its stack. A fetched ghost of another player starts the selected level with
// it.
class UI_Map : public engine::SingletonBehaviour<UI_Map> {
public:
    // The map's popup stack holds a popup (already false while the last one
    // plays its leaving clip).
    bool IsPopupOpen() const;
    void OpenPrewarm(Map_LevelNode& node);
    // The target of the buttons that close the map's popups.
    void ClosePrewarm();
    void SetBoatEnabled(bool enabled);
    // Loads the selected node's level behind the curtain.
    void LoadLevel();
    // Asks the player for a name (the online start-up found no user).
    void PollName();
    // The friends button's press: the friends popup over the map.
    void OpenFriends();

    void OnEnable() override;
    void OnDisable() override;

    Map_LevelNode* SelectedLevel() const { return m_selectedLevel.Get(); }
    ::PopupManager* PopupManager() const { return m_popupManager.Get(); }
    Popup_MapPrewarm* PopupMapPrewarm() const { return m_popupMapPrewarm.Get(); }
    Popup_Friends* PopupFriends() const { return m_popupFriends.Get(); }
    Popup_InsertName* PopupName() const { return m_popupName.Get(); }
    Popup_AddFriend* PopupAddFriend() const { return m_popupAddFriend.Get(); }

    // Scene data.
    const engine::Prefab* m_genericUIPrefab = nullptr;
    engine::Ref<engine::GameObject> m_buttonBoats;

protected:
    void AwakeSingleton() override;

private:
    void OpenOnStack(Popup* popup, const char* what);

    engine::Ref<Map_LevelNode> m_selectedLevel;
    engine::Ref<::PopupManager> m_popupManager;
    engine::Ref<Popup_MapPrewarm> m_popupMapPrewarm;
    engine::Ref<Popup_Friends> m_popupFriends;
    engine::Ref<Popup_InsertName> m_popupName;
    engine::Ref<Popup_AddFriend> m_popupAddFriend;
    engine::EventToken m_ghostReady = 0;
    engine::EventToken m_friendsPressed = 0;
};
