#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Image;
class Text;

// A one-line text entry. A click focuses it (and asks the platform for its
// on-screen keyboard); typed text is appended through the character filter
// and up to the character limit, Backspace removes the last character, and
// Return or a press outside the field ends the edit. The placeholder shows
// while the text is empty; a blinking caret shows where typing goes.
class InputField final : public Behaviour, public IPointerClickHandler {
public:
    // Raised after each edit the player makes, and when the edit ends.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // Characters (code points) at most; 0 for no limit.
    int characterLimit = 0;
    // Sees each typed character; returns it, another character to insert
    // instead, or 0 to drop it. Unset lets everything printable through.
    std::function<char32_t(char32_t)> characterFilter;
    Color caretColor{0.1f, 0.1f, 0.1f, 1.0f};
    float caretWidth = 2.0f;        // canvas units
    float caretBlinkPeriod = 1.0f;  // seconds, real time

    const std::string& text() const { return m_text; }
    // Sets the text (cut to the limit) without raising onValueChanged.
    void SetText(std::string_view text);

    Text* textComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);
    Text* placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Text* placeholder);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends the edit and raises onEndEdit. Disabling the field drops the focus
    // without raising it.
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    void Unfocus();
    bool PressedOutside();
    bool ApplyTyping();
    bool Accept(char32_t& codepoint) const;
    void RefreshDisplay();
    void RefreshCaret();

    std::string m_text;
    Ref<Text> m_textComponent;
    Ref<Text> m_placeholder;
    Ref<Image> m_caret;
    bool m_focused = false;
    float m_blinkStart = 0.0f;
};

}  // namespace engine
