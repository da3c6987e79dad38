#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

// What the two name popups share: the field keeps only ASCII letters and
// digits while the player types, and the end of an edit decides whether the
// name may be sent (three characters or more, no disallowed word), showing
// the matching hint and the usable or greyed confirm button.
class Popup_NameEntry : public Popup {
public:
    static constexpr std::size_t kShortestName = 3;
    // The service's longest nick: the fields take no more, so a long paste
    // never reaches it.
    static constexpr int kLongestName = 16;

    // The input field's change and end-of-edit targets.
    void OnValueChanged();
    void OnEndEdit();

    // Scene data.
    engine::Ref<engine::InputField> m_inputField;
    engine::Ref<engine::GameObject> m_buttonPlay;
    engine::Ref<engine::GameObject> m_buttonPlayDisabled;
    engine::Ref<engine::GameObject> m_defaultNotification;
    engine::Ref<engine::GameObject> m_tooShortNameNotification;
    engine::Ref<engine::Text> m_badWordText;

protected:
    // The field's text, or empty without a field.
    std::string TypedName() const;
    void SetConfirmUsable(bool usable) const;
    void HideBadWord() const;
    // Closes the top popup of this popup's manager.
    void CloseTop() const;
    // Hides what a subclass shows beside the hints (the change popup's error).
    virtual void HideOwnNotifications() {}

    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);

private:
    void ShowBadWord(const std::string& word);
    void ShowLengthHint(bool longEnough);
};
