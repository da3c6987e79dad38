/*
 * Shows the player's own username and a list of friends built anew at each opening.
 * RefreshFriendList empties the list and asks the service; the answer passes through
 * FillFriendList, which has AddFriendItem build one row per entry. The height of the list parent
 * doubles as the running offset for the next row, so clearing and adding must both keep it in step
 * with the rows.
 */
#include "game/leaderboard_ui/Popup_Friends.h"

#include "engine/core/Log.h"
#include "game/services/Analytics.h"
#include "game/social/Friends.h"
#include "game/social/PlayerData.h"

void Popup_Friends::Open() {
    Popup::Open();
    ShowOwnName();
    RefreshFriendList();
    Analytics::SubmitEvent(Analytics::Event::FriendPopupOpened);
}

void Popup_Friends::ShowOwnName() {
    const bool named = PlayerData::PlayerNickSetByPlayer();
    if (m_textPlayerName) {
        m_textPlayerName->SetText(named ? PlayerData::PlayerNick() : std::string());
    }
    if (m_textPlayerDiscriminator) {
        // A named player with discriminator 1234 reads "#1234" here; without a chosen nick the
        // name field is blank and this field carries the prompt.
        m_textPlayerDiscriminator->SetText(named ? "#" + PlayerData::PlayerDiscriminator() : "Insert Name");
    }
}

void Popup_Friends::RefreshFriendList() {
    // Cleared before the request, so old rows do not linger while it runs or after it fails.
    ClearFriendList();
    engine::Ref<Popup_Friends> self = this;
    QuillSocial::Friends::Get(
        [self](const QuillSocial::Success& answer) {
            if (self) {
                self->FillFriendList(answer);
            }
        },
        [](const QuillSocial::Error& error) { engine::Log::Error(error.message); });
}

void Popup_Friends::ClearFriendList() {
    for (const engine::Ref<UI_FriendItem>& item : m_friendItems) {
        if (item) {
            Destroy(item->gameObject());
        }
    }
    m_friendItems.clear();
    if (m_friendListParent) {
        // AddFriendItem places the next row at this height, so it must return to zero with the
        // rows or the new list would start below an empty gap.
        m_friendListParent->sizeDelta = {m_friendListParent->sizeDelta.x, 0.0f};
    }
}

void Popup_Friends::FillFriendList(const QuillSocial::Success& answer) {
    for (const engine::Json& friendEntry : answer.data["friends"].Elements()) {
        AddFriendItem(friendEntry["nick"].AsString(), friendEntry["discriminator"].AsString());
    }
}

// Rows stack from the list's top in the service's order; the list grows to
// hold them, so its scroll view can reach the last.
void Popup_Friends::AddFriendItem(const std::string& name, const std::string& disc) {
    if (m_friendItemPrefab == nullptr || !m_friendListParent) {
        return;
    }
    engine::GameObject& object = Instantiate(*m_friendItemPrefab, transform().position(),
                                             engine::Quaternion::identity, &m_friendListParent->transform());
    object.transform().SetLocalScale(engine::Vector3::one);
    auto* item = object.GetComponent<UI_FriendItem>();
    if (item == nullptr) {
        engine::Log::Error("The friend row template '" + m_friendItemPrefab->name() +
                           "' has no UI_FriendItem on its root; add one");
        // Dropped before the list height changes, so a faulty template leaves no gap.
        Destroy(object);
        return;
    }
    item->Initialize(name, disc);
    m_friendItems.emplace_back(item);
    engine::RectTransform& row = engine::RectTransform::Of(object);
    // The height so far is the new row's offset. With rows 80 high the first lands at 0 and grows
    // the list to 80, the second lands at -80 and grows it to 160.
    const float top = m_friendListParent->sizeDelta.y;
    row.anchoredPosition = {row.anchoredPosition.x, -top};
    m_friendListParent->sizeDelta = {m_friendListParent->sizeDelta.x, top + row.sizeDelta.y};
}
