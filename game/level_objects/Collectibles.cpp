#include "game/level_objects/Collectibles.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/level_objects/Collectible.h"

void Collectibles::Start() {
    Shuffle();
}

// Every set of five is equally likely. A smaller group cannot hide any of its
// members and shows them all.
void Collectibles::Shuffle() {
    GatherActiveMembers();
    if (m_collectibles.size() < static_cast<size_t>(kShownCount)) {
        engine::Log::Warning("Collectibles '" + name() + "' has " + std::to_string(m_collectibles.size()) +
                             " members; all of them are shown instead of " + std::to_string(kShownCount));
    }
    for (const engine::Ref<Collectible>& member : m_collectibles) {
        member->gameObject().SetActive(false);
    }
    for (int shown = 0; shown < kShownCount && !m_collectibles.empty(); ++shown) {
        ShowOneAtRandom();
    }
}

// Descendants only, in hierarchy order: a collectible on the group's own
// object would take the whole group with it when switched off.
void Collectibles::GatherActiveMembers() {
    m_collectibles.clear();
    for (Collectible* member : GetComponentsInChildren<Collectible>()) {
        if (&member->gameObject() != &gameObject()) {
            m_collectibles.emplace_back(member);
        }
    }
}

void Collectibles::ShowOneAtRandom() {
    const int index = engine::Random::Range(0, static_cast<int>(m_collectibles.size()));
    m_collectibles[static_cast<size_t>(index)]->gameObject().SetActive(true);
    m_collectibles.erase(m_collectibles.begin() + index);
}
