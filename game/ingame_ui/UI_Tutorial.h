#pragma once

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"

class PopupManager;
class Popup_TutorialLevelEnd;

// The tutorial's layer over the level's UI; it exists only in the tutorial,
// which is how the rest of the game knows the tutorial is running. During
// the race it shows only the HUD's first element and a timed hint of where
// to tap; at the finish it stores the tutorial as done and then opens its
// own end popup, which leads to the map.
class UI_Tutorial : public engine::SingletonBehaviour<UI_Tutorial> {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;
    // Game seconds.
    static constexpr float kHintDelay = 1.5f;
    static constexpr float kHintLeastShown = 2.0f;
    static constexpr float kEndPopupDelay = 2.0f;

    void OnLevelStart();
    void OnGameStart();
    // Stored before the wait, so quitting then still skips the tutorial.
    void OnLevelEnd();

    // Read by all.
    engine::Ref<Popup_TutorialLevelEnd> Popup_LevelEnd;

    // Scene data: where to tap, and the instruction panel with its clips.
    engine::Ref<engine::Animation> m_inputAnimator;
    engine::Ref<engine::Animation> m_instructionAnimator;
    Clip m_instructionClipAppear;
    Clip m_instructionClipDisappear;

protected:
    void AwakeSingleton() override;

private:
    engine::Sequence InputHint();
    engine::Sequence OpenEndPopupLater();
    void PlayInstruction(const Clip& clip);

    engine::Ref<PopupManager> m_popupManager;
};
