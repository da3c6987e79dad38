#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Collectible;

// A set of collectibles of which only five, chosen at random when the scene
// starts, are shown, so each visit of a level places them differently.
class Collectibles : public engine::Behaviour {
public:
    static constexpr int kShownCount = 5;

    void Start() override;

private:
    void Shuffle();
    void GatherActiveMembers();
    void ShowOneAtRandom();

    // The members not chosen yet.
    std::vector<engine::Ref<Collectible>> m_collectibles;
};
