/*
 * Builds the objects a popup starts from, each inside the one before: popup, content, then scrim
 * and panel.
 */
#include "content/ui/PopupFrame.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::GameObject& InactivePopup(engine::GameObject& layer, std::string name) {
    engine::GameObject& popup = content::uikit::Fill(layer, std::move(name));
    // Switched off before a component is attached, so creation steps wait for Finish.
    popup.SetActive(false);
    return popup;
}

// The scrim first, so the panel draws over it.
content::uikit::PanelParts ScrimAndPanel(engine::GameObject& content, std::string_view title,
                                         const engine::Color& accent, const engine::Vector2& panelSize) {
    content::uikit::Scrim(content);
    return content::uikit::Panel(content, title, accent, panelSize);
}

}  // namespace

// Members initialise in the order the class declares them; keep it, as the content needs the popup
// and the animator and panel need the content.
PopupFrame::PopupFrame(engine::GameObject& layer, std::string name, std::string_view title,
                       const engine::Color& accent, const engine::Vector2& panelSize)
    : m_popup(InactivePopup(layer, std::move(name))),
      m_content(content::uikit::Fill(m_popup, "Content")),
      m_animator(&m_content.AddComponent<engine::Animation>()),
      m_panel(ScrimAndPanel(m_content, title, accent, panelSize)) {
    m_content.AddComponent<engine::CanvasGroup>();
    m_animator->playAutomatically = false;
}
