/*
 * Keeps an edited UTF-8 string in step with the Text, placeholder and caret that show it. A click
 * gives focus; Update then applies each frame's typing until Return or a press outside ends the
 * edit. m_text is the copy that is edited, and RefreshDisplay pushes it to the widgets after a
 * change. DeactivateInputField ends an edit and raises onEndEdit, while Unfocus alone does so
 * silently.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

void SetTextInputActive(bool active) {
    Platform* platform = Platform::Current();
    if (platform == nullptr) {
        return;
    }
    if (active) {
        platform->StartTextInput();
    } else {
        platform->StopTextInput();
    }
}

}  // namespace

void InputField::SetText(std::string_view text) {
    m_text.clear();
    // The limit counts codepoints, not bytes: with a limit of 3, "héllo" becomes "hél", which is 4
    // bytes. Neither characterFilter nor onValueChanged is involved here.
    for (size_t i = 0, count = 0;
         i < text.size() && (characterLimit <= 0 || count < static_cast<size_t>(characterLimit)); ++count) {
        utf8::Append(m_text, utf8::Next(text, i));
    }
    RefreshDisplay();
}

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    RefreshDisplay();
}

void InputField::SetPlaceholder(Text* placeholder) {
    m_placeholder = placeholder;
    RefreshDisplay();
}

void InputField::ActivateInputField() {
    if (m_focused) {
        return;
    }
    m_focused = true;
    // Starts the blink at phase 0, so the caret shows at once.
    m_blinkStart = Time::unscaledTime();
    SetTextInputActive(true);
    RefreshCaret();
}

void InputField::DeactivateInputField() {
    if (m_focused) {
        // Done before the event, so a listener finds the field unfocused and may activate it
        // again.
        Unfocus();
        onEndEdit.Raise(m_text);
    }
}

void InputField::Unfocus() {
    m_focused = false;
    SetTextInputActive(false);
    RefreshCaret();
}

// The caret is a child image drawn above the text, placed every frame.
void InputField::Start() {
    GameObject& caretObject = GameObject::Create("Caret", transform());
    RectTransform& caretRect = RectTransform::Of(caretObject);
    // With anchors and pivot at zero, anchoredPosition counts from the field's bottom-left corner,
    // which RefreshCaret relies on.
    caretRect.SetAnchors(Vector2::zero, Vector2::zero);
    caretRect.pivot = Vector2::zero;
    Image& caret = caretObject.AddComponent<Image>();
    caret.raycastTarget = false;
    m_caret = &caret;
    RefreshDisplay();
    RefreshCaret();
}

void InputField::Update() {
    if (!m_focused) {
        return;
    }
    // Returns before ApplyTyping, so text that arrives in the same frame as Return is dropped.
    if (Input::GetKeyDown(KeyCode::Return) || PressedOutside()) {
        DeactivateInputField();
        return;
    }
    if (ApplyTyping()) {
        // Restarting the blink keeps the caret solid while typing goes on.
        m_blinkStart = Time::unscaledTime();
        RefreshDisplay();
        onValueChanged.Raise(m_text);
    }
    RefreshCaret();
}

// Quietly: a field disabled with its screen (or destroyed with its scene) has
// no edit for anyone to finish, and its listeners may be gone already.
void InputField::OnDisable() {
    if (m_focused) {
        Unfocus();
    }
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

bool InputField::PressedOutside() {
    if (!Input::GetPointerDown()) {
        return false;
    }
    const Vector2 pointer = Input::pointerPosition();
    return !RectTransform::Of(gameObject()).screenRect().Contains(pointer.x, pointer.y);
}

// Returns whether the text changed.
bool InputField::ApplyTyping() {
    bool changed = false;
    // Backspace goes before the frame's typed text: "ab" with backspace and "c" in one frame gives
    // "ac".
    if (Input::GetKeyDown(KeyCode::Backspace) && !m_text.empty()) {
        utf8::PopBack(m_text);
        changed = true;
    }
    const std::string& typed = Input::textInput();
    for (size_t i = 0; i < typed.size();) {
        char32_t codepoint = utf8::Next(typed, i);
        if (Accept(codepoint)) {
            utf8::Append(m_text, codepoint);
            changed = true;
        }
    }
    return changed;
}

// Takes the codepoint by reference because characterFilter may replace it, or refuse it by
// returning 0. The limit is checked for each codepoint, so input that is too long is cut off
// rather than refused whole.
bool InputField::Accept(char32_t& codepoint) const {
    if (codepoint < U' ' || codepoint == 0x7F) {
        return false;
    }
    if (characterFilter) {
        codepoint = characterFilter(codepoint);
        if (codepoint == 0) {
            return false;
        }
    }
    return characterLimit <= 0 || utf8::CountCodepoints(m_text) < static_cast<size_t>(characterLimit);
}

void InputField::RefreshDisplay() {
    if (Text* text = m_textComponent.Get()) {
        text->SetText(m_text);
    }
    if (Text* placeholder = m_placeholder.Get()) {
        placeholder->gameObject().SetActive(m_text.empty());
    }
}

void InputField::RefreshCaret() {
    Image* caret = m_caret.Get();
    if (caret == nullptr) {
        return;
    }
    Text* text = m_textComponent.Get();
    // Visible for the first half of each period: with a period of 1 and a start at 10.0, it shows
    // at 10.3 and is hidden at 10.7.
    const float phase = std::fmod(Time::unscaledTime() - m_blinkStart, caretBlinkPeriod);
    const bool visible = m_focused && text != nullptr && phase < caretBlinkPeriod * 0.5f;
    caret->SetEnabled(visible);
    if (!visible) {
        return;
    }
    caret->color = caretColor;
    RectTransform& field = RectTransform::Of(gameObject());
    const ScreenRect fieldRect = field.screenRect();
    const Vector2 scale = field.pixelScale();
    const Vector2 end = text->caretScreenPosition();
    RectTransform& caretRect = caret->rectTransform();
    // Screen pixels are divided back into canvas units: a caret at x 260 in a field at 200 with
    // scale 2 is placed at 30.
    caretRect.anchoredPosition = {(end.x - fieldRect.x) / scale.x, (end.y - fieldRect.y) / scale.y};
    caretRect.sizeDelta = {caretWidth, text->layout().caretHeight() / scale.y};
}

}  // namespace engine
