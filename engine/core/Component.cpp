/*
 * Forwards a component's questions to its GameObject and its sequences to the engine's scheduler,
 * and decides which lifecycle callbacks are due. RefreshActivation compares the state wanted now
 * with flags for what was already sent, so repeating it without a change sends nothing twice.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}

const std::string& Component::name() const {
    return m_gameObject->name();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return m_isEnabled && m_gameObject->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return Engine::Get().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    Engine::Get().sequences().Stop(handle);
}

void Component::StopAllSequences() {
    Engine::Get().sequences().StopAllOwnedBy(*this);
}

void Component::RefreshActivation() {
    if (m_dead || IsDestroyRequested()) {
        return;
    }
    const bool active = m_gameObject->activeInHierarchy();
    if (active && !m_awoken) {
        // Set before the call, so a refresh triggered from inside Awake cannot run it again.
        m_awoken = true;
        ObjectRegistry::Invoke(*this, &Component::Awake, "Awake");
    }
    // Awake may have disabled or destroyed the component.
    const bool shouldBeEnabled = isActiveAndEnabled() && !IsDestroyRequested();
    if (shouldBeEnabled && !m_enabledNotified) {
        m_enabledNotified = true;
        ObjectRegistry::Invoke(*this, &Component::OnEnable, "OnEnable");
        // A component enabled again after it started, or while still queued, is not queued twice.
        if (!m_started && !m_startQueued) {
            Engine::Get().objects().QueueStart(*this);
        }
    } else if (!shouldBeEnabled && m_enabledNotified) {
        m_enabledNotified = false;
        ObjectRegistry::Invoke(*this, &Component::OnDisable, "OnDisable");
    }
    // Disabling alone leaves sequences running; only an inactive object ends them here.
    if (!m_gameObject->activeInHierarchy()) {
        StopAllSequences();
    }
}

}  // namespace engine
