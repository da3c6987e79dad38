#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/shop/CustomBoat.h"

// The boats in shop order; entry 0 is the starter boat. Its entries are
// inactive specimens that Instantiate copies.
class BoatLibrary : public engine::SingletonBehaviour<BoatLibrary> {
public:
    CustomBoat* GetCurrentBoat() const;
    CustomBoat* GetBoatWithString(std::string_view str) const;
    static CustomBoat* GetBoatWithIndex(int index);
    // A random boat the player does not own yet, or nullptr when all are owned.
    static CustomBoat* GetUnownedBoat();

    std::vector<engine::Ref<CustomBoat>> Boats;
};
