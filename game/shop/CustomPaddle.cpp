/*
 * Turns a paddle's type into its Name by position in a table, and compares that Name with the
 * stored current paddle.
 */
#include "game/shop/CustomPaddle.h"

#include <array>

#include "game/save/GameSave.h"

const std::string& CustomPaddle::TypeName(PaddleType type) {
    static const std::array<std::string, 2> names = {"DefaultWooden", "Golden"};
    return names.at(static_cast<size_t>(type));
}

bool CustomPaddle::IsCurrent() const {
    return GameSave::CurrentPaddle() == Name();
}
