/*
 * Runs a popup's two transitions. Open and Close each set the manager acting, start a clip, and
 * then start a sequence that waits frame by frame for the clip to end before it clears acting
 * again; the close sequence also hides the content node. The clip runs in game time, or through
 * HandSteppedAnimation when the time scale is 0. Animating covers both ways, so the sequences need
 * not know which was taken.
 */
#include "game/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ui/HandSteppedAnimation.h"
#include "game/ui/PopupManager.h"

void Popup::Awake() {
    m_popupManager = GetComponentInParent<PopupManager>();
    if (!m_popupManager) {
        engine::Log::Error("Couldn't find Popup Manager!");
    }
    if (m_animator) {
        // SetClips takes its clips by value, so the popup's own fields can be passed back in; the
        // call then only registers them.
        SetClips(m_animator.Get(), m_appearAnimation, m_disappearAnimation);
        if (&m_animator->gameObject() == &gameObject()) {
            engine::Log::Error(
                "Popup Content node cannot be the same than the Popup itself. Define a child under this "
                "one.");
        }
    }
    m_readyToOpen = true;
    if (engine::GameObject* content = ContentNode()) {
        content->SetActive(false);
    }
}

void Popup::Open() {
    if (!ReadyToOpen()) {
        return;
    }
    if (engine::GameObject* content = ContentNode()) {
        // The animation sits on the content node, so the node is activated before a clip is
        // started on it.
        content->SetActive(true);
    }
    SetActing(true);
    PlayAnimation(m_appearAnimation);
    StartOnGoing(OpenSequence());
}

void Popup::Close() {
    SetActing(true);
    PlayAnimation(m_disappearAnimation);
    StartOnGoing(CloseSequence());
}

void Popup::SetClips(engine::Animation* animator, Clip appear, Clip disappear) {
    m_animator = animator;
    if (appear != nullptr) {
        m_appearAnimation = std::move(appear);
    }
    if (disappear != nullptr) {
        m_disappearAnimation = std::move(disappear);
    }
    if (animator != nullptr) {
        for (const Clip& clip : {m_appearAnimation, m_disappearAnimation}) {
            if (clip != nullptr) {
                animator->AddClip(clip, clip->name());
            }
        }
    }
}

void Popup::StopOnGoingRoutine() {
    StopSequence(m_onGoingRoutine);
    m_onGoingRoutine = {};
}

bool Popup::IsShown() const {
    const engine::GameObject* content = ContentNode();
    return content != nullptr && content->activeSelf();
}

engine::GameObject* Popup::ContentNode() const {
    return m_animator ? &m_animator->gameObject() : nullptr;
}

void Popup::SetActing(bool acting) const {
    if (PopupManager* manager = m_popupManager.Get()) {
        manager->SetPopupActing(acting);
    }
}

void Popup::PlayAnimation(const Clip& clip) {
    if (!m_animator) {
        return;
    }
    // Game time stands still here, so a clip played the usual way would not end and the popup
    // would stay acting.
    if (engine::Time::timeScale() <= 0.0f) {
        // A new hand-stepped clip replaces one still running, so the flag
        // it keeps is this clip's.
        StopSequence(m_sampleRoutine);
        m_sampleRoutine = StartSequence(SampleAnimation(clip));
        return;
    }
    if (clip != nullptr) {
        HandSteppedAnimation::Register(*m_animator, clip);
        m_animator->Play(clip->name());
    }
}

bool Popup::Animating() const {
    return m_sampling || (m_animator && m_animator->isPlaying());
}

engine::Sequence Popup::SampleAnimation(Clip clip) {
    m_sampling = true;
    co_await HandSteppedAnimation::PlayAlone(m_animator, std::move(clip), m_appearAnimation,
                                             m_disappearAnimation);
    m_sampling = false;
}

engine::Sequence Popup::OpenSequence() {
    // Without an appear clip there is nothing to wait for, and acting ends on the first pass.
    while (m_appearAnimation != nullptr && Animating()) {
        co_await engine::NextFrame{};
    }
    SetActing(false);
}

engine::Sequence Popup::CloseSequence() {
    while (m_disappearAnimation != nullptr && Animating()) {
        co_await engine::NextFrame{};
    }
    SetActing(false);
    if (engine::GameObject* content = ContentNode()) {
        content->SetActive(false);
    }
}

void Popup::StartOnGoing(engine::Sequence sequence) {
    // A Close during a running Open replaces its sequence, and the other way round, so an
    // interrupted close no longer hides the content node that the new open has just shown.
    StopOnGoingRoutine();
    m_onGoingRoutine = StartSequence(std::move(sequence));
}
