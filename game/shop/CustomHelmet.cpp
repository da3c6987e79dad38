/*
 * Turns a helmet's type into its Name by position in a table, and compares that Name with the
 * stored current helmet.
 */
#include "game/shop/CustomHelmet.h"

#include <array>

#include "game/save/GameSave.h"

const std::string& CustomHelmet::TypeName(HelmetType type) {
    static const std::array<std::string, 2> names = {"DefaultRed", "Golden"};
    return names.at(static_cast<size_t>(type));
}

bool CustomHelmet::IsCurrent() const {
    return GameSave::CurrentHelmet() == Name();
}
