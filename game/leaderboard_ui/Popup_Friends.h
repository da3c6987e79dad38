#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/leaderboard_ui/UI_FriendItem.h"
#include "game/ui/Popup.h"

namespace QuillSocial {
class Success;
}

// The player's own username and the players they follow. The list is asked
// of the service at every opening and never kept; it stays empty when the
// service does not answer.
class Popup_Friends : public Popup {
public:
    void Open() override;

    const std::vector<engine::Ref<UI_FriendItem>>& FriendItems() const { return m_friendItems; }

    // Scene data.
    engine::Ref<engine::Text> m_textPlayerName;
    engine::Ref<engine::Text> m_textPlayerDiscriminator;
    const engine::Prefab* m_friendItemPrefab = nullptr;  // a row; its root holds a UI_FriendItem
    engine::Ref<engine::RectTransform> m_friendListParent;

private:
    void ShowOwnName();
    void RefreshFriendList();
    void ClearFriendList();
    void FillFriendList(const QuillSocial::Success& answer);
    void AddFriendItem(const std::string& name, const std::string& disc);

    std::vector<engine::Ref<UI_FriendItem>> m_friendItems;
};
