/*
 * Filters the name while it is typed and judges it when editing ends. OnEndEdit looks for
 * disallowed words first and for length second, and each outcome sets the hints and the confirm
 * button together. Subclasses read the result through TypedName and add their own notifications
 * through HideOwnNotifications.
 */
#include "game/leaderboard_ui/Popup_NameEntry.h"

#include <vector>

#include "engine/services/ProfanityFilter.h"
#include "game/ui/Formatting.h"
#include "game/ui/PopupManager.h"

void Popup_NameEntry::OnValueChanged() {
    if (m_inputField) {
        m_inputField->SetText(Formatting::RemoveSpecialCharacters(m_inputField->text()));
    }
}

void Popup_NameEntry::OnEndEdit() {
    const std::string name = TypedName();
    if (const std::vector<std::string> words = engine::ProfanityFilter::DetectProfanity(name);
        !words.empty()) {
        // The first word found is the one named in the message. Returning here keeps the length
        // check from making the button usable again.
        ShowBadWord(words.front());
        return;
    }
    HideBadWord();
    HideOwnNotifications();
    // Two characters show the hint and grey the button; three make it usable.
    ShowLengthHint(name.size() >= kShortestName);
}

std::string Popup_NameEntry::TypedName() const {
    return m_inputField ? m_inputField->text() : std::string();
}

// The usable and the greyed button are separate objects, switched in opposition so that one
// replaces the other.
void Popup_NameEntry::SetConfirmUsable(bool usable) const {
    Show(m_buttonPlay, usable);
    Show(m_buttonPlayDisabled, !usable);
}

void Popup_NameEntry::CloseTop() const {
    if (PopupManager* manager = popupManager()) {
        manager->CloseTopPopup();
    }
}

void Popup_NameEntry::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Popup_NameEntry::HideBadWord() const {
    if (m_badWordText) {
        m_badWordText->gameObject().SetActive(false);
    }
}

void Popup_NameEntry::ShowBadWord(const std::string& word) {
    if (m_badWordText) {
        m_badWordText->SetText("Word '" + word + "' not allowed! Be nice!");
        m_badWordText->gameObject().SetActive(true);
    }
    Show(m_tooShortNameNotification, false);
    Show(m_defaultNotification, false);
    HideOwnNotifications();
    SetConfirmUsable(false);
}

void Popup_NameEntry::ShowLengthHint(bool longEnough) {
    Show(m_tooShortNameNotification, !longEnough);
    Show(m_defaultNotification, longEnough);
    SetConfirmUsable(longEnough);
}
