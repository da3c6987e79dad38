#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingIndicator.h"
#include "game/ui/Popup.h"

class Button_AddFriend;

namespace QuillSocial {
class Error;
}

// Following another player by their username as typed (nick#1234). The
// name goes out as it stands after filtering: no check for "#" or case, so
// a wrong one comes back as the service's refusal. Each press sends its own
// request, and each answer updates the popup when it arrives.
class Popup_AddFriend : public Popup {
public:
    static constexpr float kCloseDelay = 0.8f;  // seconds of game time after a follow

    void Open() override;
    // The input field's change target: letters, digits and '#' remain.
    void OnValueChanged();
    void AddFriend();

    // Scene data.
    engine::Ref<engine::InputField> m_inputField;
    engine::Ref<engine::Text> m_description;
    engine::Ref<Button_AddFriend> m_buttonAddFriend;
    engine::Ref<LoadingIndicator> m_loadingIndicator;

private:
    void Describe(const std::string& text);
    void SetSending(bool sending);
    void Followed(const std::string& username);
    void Refused(const std::string& username, const QuillSocial::Error& error);
    engine::Sequence CloseLater();
};
