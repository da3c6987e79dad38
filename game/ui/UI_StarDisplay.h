#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UI_Star.h"

class LevelData;

// A level's three stars, from the most generous limit to the strictest.
class UI_StarDisplay : public engine::Component {
public:
    // Each star shows its limit, lit when the stored best time earned it.
    void Initialize(const LevelData& levelData);

    // The stars in order; empty Refs for stars the scene left unset.
    std::array<UI_Star*, 3> Stars() const;
    // The limits of `levelData` in the stars' order.
    static std::array<float, 3> Limits(const LevelData& levelData);

    // Scene data.
    engine::Ref<UI_Star> m_star01;
    engine::Ref<UI_Star> m_star02;
    engine::Ref<UI_Star> m_star03;
};
