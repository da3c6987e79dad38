#include "game/shop/BoatLibrary.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/shop/CatalogueLookup.h"
#include "game/shop/ShopSave.h"

// A stored Name this catalogue lacks (a damaged store, a boat of another
// build) is replaced by the starter boat's, with one warning, so every
// screen and the kayak agree on the boat in use.
CustomBoat* BoatLibrary::GetCurrentBoat() const {
    const std::string stored = GameSave::CurrentBoat();
    if (CustomBoat* boat = FindCatalogueItemQuietly(Boats, stored)) {
        return boat;
    }
    CustomBoat* starter = Boats.empty() ? nullptr : Boats.front().Get();
    if (starter == nullptr) {
        return nullptr;
    }
    engine::Log::Warning("The stored current boat '" + stored +
                         "' is not in the catalogue; the starter boat '" + starter->Name() +
                         "' takes its place");
    GameSave::SetCurrentBoat(*starter);
    return starter;
}

CustomBoat* BoatLibrary::GetBoatWithString(std::string_view str) const {
    return FindCatalogueItem(Boats, str, "Boat");
}

CustomBoat* BoatLibrary::GetBoatWithIndex(int index) {
    BoatLibrary* library = Instance();
    if (library == nullptr || index < 0 || index >= static_cast<int>(library->Boats.size())) {
        engine::Log::Error("No boat at catalogue index " + std::to_string(index));
        return nullptr;
    }
    return library->Boats[static_cast<size_t>(index)].Get();
}

CustomBoat* BoatLibrary::GetUnownedBoat() {
    BoatLibrary* library = Instance();
    if (library == nullptr) {
        return nullptr;
    }
    std::vector<CustomBoat*> unowned;
    for (const engine::Ref<CustomBoat>& boat : library->Boats) {
        if (boat && !GameSave::OwnsBoat(*boat)) {
            unowned.push_back(boat.Get());
        }
    }
    if (unowned.empty()) {
        return nullptr;
    }
    return unowned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unowned.size())))];
}
