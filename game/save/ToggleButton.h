#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A two-state button look: shows one content object while on and the other
// while off. Either content may be left unset.
class ToggleButton : public engine::Component {
public:
    void SetEnabled(bool enabled);
    void Toggle();
    bool IsOn() const { return m_enabled; }

    engine::Ref<engine::GameObject> m_contentEnabled;
    engine::Ref<engine::GameObject> m_contentDisabled;

private:
    void ShowContents();

    bool m_enabled = false;
};
