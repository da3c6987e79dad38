/*
 * Maps a boat's type to its Name and tells the boat in use by comparing that Name with the stored
 * one.
 */
#include "game/shop/CustomBoat.h"

#include <array>

#include "game/save/GameSave.h"

const std::string& CustomBoat::TypeName(BoatType type) {
    // Indexed by the enum's value, so the order must follow BoatType: Canoe is 11 and finds the
    // twelfth name. A value outside 0 to 12 makes at() throw.
    static const std::array<std::string, kBoatTypeCount> names = {
        "Kayak_Yellow", "Kayak_Striped", "Kayak_Long", "LifeSaver",    "SUP_Board", "Log",   "CastAway",
        "Rubber_Boat",  "Rubber_Duck",   "Unicorn",    "Air_Mattress", "Canoe",     "Banana"};
    return names.at(static_cast<size_t>(type));
}

bool CustomBoat::IsCurrent() const {
    return GameSave::CurrentBoat() == Name();
}
