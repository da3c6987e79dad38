#pragma once

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class PopupManager;

// Base of every popup window. The popup's own object stays active; what it
// shows lives on its content node, a child object holding the animation
// component (m_animator), and a hidden popup is one whose content node is
// inactive. Every popup starts hidden. It opens and closes with its appear
// and disappear clips, through the first PopupManager on its object or
// above it, which is acting (and keeps the UI from taking input) while a
// clip plays. At time scale 0 the clips are stepped by hand in real time, so
// popups animate over a frozen game.
//
// Popups are built inactive, their fields set, then activated: the creation
// step (Awake) registers the clips and hides the content node. Subclasses
// that override Awake call Popup::Awake first; those that override Open call
// Popup::Open and add their own steps before or after it.
class Popup : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;

    // A popup that is not ready is never opened.
    virtual bool ReadyToOpen() const { return m_readyToOpen; }
    void Awake() override;
    // Shows the popup with its appear clip (again, when it is shown already).
    virtual void Open();
    // Hides the popup after its disappear clip, in any state.
    virtual void Close();

    void SetReadiness(bool ready) { m_readyToOpen = ready; }
    // Stores the animation and registers each clip given under its own name;
    // an empty clip keeps the one stored before.
    void SetClips(engine::Animation* animator, Clip appear, Clip disappear);
    // Stops the running open or close sequence, if any.
    void StopOnGoingRoutine();

    // The manager found at creation, or nullptr.
    PopupManager* popupManager() const { return m_popupManager.Get(); }
    // Whether the content node is shown (Opening, Shown or Closing).
    bool IsShown() const;

    // Scene data.
    engine::Ref<engine::Animation> m_animator;
    Clip m_appearAnimation;
    Clip m_disappearAnimation;

private:
    engine::GameObject* ContentNode() const;
    void SetActing(bool acting) const;
    void PlayAnimation(const Clip& clip);
    bool Animating() const;
    engine::Sequence SampleAnimation(Clip clip);
    engine::Sequence OpenSequence();
    engine::Sequence CloseSequence();
    void StartOnGoing(engine::Sequence sequence);

    bool m_readyToOpen = false;
    engine::Ref<PopupManager> m_popupManager;
    engine::SequenceHandle m_onGoingRoutine;
    engine::SequenceHandle m_sampleRoutine;
    bool m_sampling = false;
};
