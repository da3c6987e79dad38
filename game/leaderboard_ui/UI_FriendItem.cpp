/*
 * Writes a friend's nick and discriminator into those text fields that are set.
 */
#include "game/leaderboard_ui/UI_FriendItem.h"

void UI_FriendItem::Initialize(const std::string& name, const std::string& disc) {
    if (m_textName) {
        m_textName->SetText(name);
    }
    if (m_textDiscriminator) {
        m_textDiscriminator->SetText("#" + disc);
    }
}
