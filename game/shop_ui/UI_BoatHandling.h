#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class CustomBoat;

// The selected boat's handling in the shop: one bar each for its stroke's
// push, its stroke's turn and its top spin, each filled by its share of the
// largest value in the library, so the best boat of each fills its bar.
class UI_BoatHandling : public engine::Behaviour {
public:
    enum Value { Speed = 0, Turning = 1, Spin = 2, ValueCount = 3 };

    void Show(const CustomBoat& boat);

    // Scene data: the bars' fills, in the order of Value.
    std::array<engine::Ref<engine::Image>, ValueCount> m_bars;
};
