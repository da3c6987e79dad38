#pragma once

#include <string>
#include <string_view>

#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A popup in the making, under a popup layer (uikit::PopupLayer): an inactive
// object named `name` with its content node ("Content": the scrim and the
// panel, which the kit's popup clips animate). Fill body(), Attach the popup
// component and set its fields, then Finish: only then does the popup's
// creation step run (it hides the content until the popup opens).
//
//   PopupFrame frame(layer, "Popup_Generic", "Notice", uilook::colour::AccentBlue, {620, 360});
//   auto& text = uikit::Label(frame.body(), "Text", "", uikit::TextStyle::Body, {0.5f, 1}, {0, 0}, {540,
//   120}); auto& popup = frame.Attach<Popup_Generic>(); popup.m_text = &text; frame.Finish();
class PopupFrame {
public:
    PopupFrame(engine::GameObject& layer, std::string name, std::string_view title,
               const engine::Color& accent, const engine::Vector2& panelSize);

    engine::GameObject& popup() const { return m_popup; }
    engine::GameObject& content() const { return m_content; }
    const content::uikit::PanelParts& panel() const { return m_panel; }
    engine::GameObject& body() const { return m_panel.body; }

    // Adds the popup component (a Popup subclass) with the kit's content
    // node and clips; its creation step waits for Finish.
    template <class PopupType>
    PopupType& Attach() {
        auto& popup = m_popup.AddComponent<PopupType>();
        popup.m_animator = m_animator;
        popup.m_appearAnimation = content::uimotion::PopupAppear();
        popup.m_disappearAnimation = content::uimotion::PopupDisappear();
        return popup;
    }

    // Activates the popup object (within an inactive prefab root, at the
    // root's activation).
    void Finish() { m_popup.SetActive(true); }

private:
    engine::GameObject& m_popup;
    engine::GameObject& m_content;
    engine::Animation* m_animator;
    content::uikit::PanelParts m_panel;
};
