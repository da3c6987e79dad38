#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The spinning "busy" image of the online screens.
class LoadingIndicator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 430.0f;

    void Update() override;
    void SetEnabled(bool enabled);

    engine::Ref<engine::GameObject> m_indicator;
};
