#include "game/shop/BoatLibrary.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/shop/CatalogueLookup.h"
#include "game/shop/ShopSave.h"

CustomBoat* BoatLibrary::GetCurrentBoat() const {
    return GetBoatWithString(GameSave::CurrentBoat());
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
