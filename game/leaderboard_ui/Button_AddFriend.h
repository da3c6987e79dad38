#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonTarget.h"

class Popup_AddFriend;

// The add-friend popup's send button. Its greyed look is only a look: a
// press while a request runs sends another.
class Button_AddFriend : public ButtonTarget {
public:
    void Start() override;

    void OnPress();
    void SetEnabled(bool enabled);

    // Scene data.
    engine::Ref<engine::GameObject> m_contentEnabled;
    engine::Ref<engine::GameObject> m_contentDisabled;

private:
    void OnClick() override { OnPress(); }

    engine::Ref<Popup_AddFriend> m_addFriendPopup;
};
