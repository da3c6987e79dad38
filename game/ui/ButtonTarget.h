#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// A component that acts when the UI button on its own object is clicked:
// it registers its handler when it starts and removes it when destroyed.
class ButtonTarget : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnClick() = 0;

private:
    engine::Ref<engine::Button> m_clickSource;
    engine::EventToken m_click = 0;
};
