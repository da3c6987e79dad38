#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"

// The paddler's helmets and paddles: entry 0 of each is the default, entry 1
// the golden one hidden in a level.
class CustomizationLibrary : public engine::SingletonBehaviour<CustomizationLibrary> {
public:
    static constexpr size_t kDefaultItem = 0;
    static constexpr size_t kFoundItem = 1;

    CustomHelmet* GetHelmetWithString(std::string_view str) const;
    CustomPaddle* GetPaddleWithString(std::string_view str) const;

    std::vector<engine::Ref<CustomHelmet>> Helmets;
    std::vector<engine::Ref<CustomPaddle>> Paddles;
};
