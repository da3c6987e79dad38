#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/audio/AudioClipData.h"

namespace engine {
class Button;
}

// The press sound of a UI button, through the audio manager's sound
// effects: it plays when a press begins, before the click. A button that is
// not interactable, or sound data without a clip, stays silent.
class ButtonAudio : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& event) override;

    AudioClipData m_downAudio;  // scene data

private:
    engine::Ref<engine::Button> m_button;
};
