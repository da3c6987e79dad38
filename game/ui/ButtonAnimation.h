#pragma once

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
}

// The press look of a UI button: its down clip plays when a press begins on
// it and its up clip when the press ends, in game time, or stepped by hand in
// real time while the game is frozen (time scale 0), so buttons on a paused
// game still squash and spring back. A button that is not interactable does
// not move.
class ButtonAnimation : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;

    // Stores the animation and registers both clips under their own names.
    void SetClips(engine::Animation* animator, Clip down, Clip up);

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // Scene data.
    engine::Ref<engine::Animation> m_animator;
    Clip m_downClip;
    Clip m_upClip;

private:
    void Play(const Clip& clip);
    engine::Sequence SampleAnimation(Clip clip);

    engine::Ref<engine::Button> m_button;
    engine::SequenceHandle m_sampleRoutine;
};
