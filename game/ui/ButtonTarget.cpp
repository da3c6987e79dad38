/*
 * Ties a derived component's OnClick to the Button on the same object, from Start to OnDestroy.
 */
#include "game/ui/ButtonTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void ButtonTarget::Start() {
    m_clickSource = GetComponent<engine::Button>();
    if (!m_clickSource) {
        engine::Log::Warning("'" + gameObject().name() + "' has no Button to be clicked; it does nothing");
        return;
    }
    m_click = m_clickSource->onClick.Subscribe([this] { OnClick(); });
}

void ButtonTarget::OnDestroy() {
    // The handler captures this, so left subscribed it would call into a destroyed component at
    // the next click.
    if (m_clickSource) {
        m_clickSource->onClick.Unsubscribe(m_click);
    }
}
