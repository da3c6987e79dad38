/*
 * Turns tables of boats, helmets and paddles into prefabs and then into the libraries that list
 * them. RegisterCataloguePrefabs stores a builder for each row under the item's name, and
 * BuildCatalogue looks the same names up to make one specimen of each, so registration has to come
 * first. Both walk the same tables, which keeps the library order equal to the table order. A new
 * item is a new row, plus a model its builder can make.
 */
#include "content/catalogue/Catalogue.h"

#include <array>
#include <string>

#include "content/models/BoatModels.h"
#include "content/models/WearableModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabLibrary.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/CustomizationLibrary.h"

namespace content {

namespace {

using BoatType = CustomBoat::BoatType;

// Handling and price of every boat, in shop order. Faster boats turn slower;
// the round ones spin fast and are capped higher.
struct BoatTuning {
    BoatType type;
    int price;
    float paddlingAcc;
    float paddlingRotAcc;
    float maxAngularVel;
};

// The size is tied to the number of boat types. Too many rows fail to compile, but too few leave
// zero-filled rows at the end, so a new type needs its row here as well. The first boat costs 0.
constexpr std::array<BoatTuning, CustomBoat::kBoatTypeCount> kBoats = {{
    {BoatType::Kayak_Yellow, 0, 1.50f, 5.0f, 2.00f},
    {BoatType::Kayak_Striped, 150, 1.60f, 5.2f, 2.10f},
    {BoatType::Kayak_Long, 300, 1.80f, 4.5f, 1.80f},
    {BoatType::LifeSaver, 400, 1.30f, 6.5f, 2.60f},
    {BoatType::SUP_Board, 500, 1.70f, 4.8f, 1.90f},
    {BoatType::Log, 600, 1.20f, 4.0f, 1.60f},
    {BoatType::CastAway, 750, 1.90f, 5.0f, 2.05f},
    {BoatType::Rubber_Boat, 900, 1.65f, 6.0f, 2.40f},
    {BoatType::Rubber_Duck, 1000, 1.75f, 5.8f, 2.30f},
    {BoatType::Unicorn, 1200, 1.85f, 5.5f, 2.20f},
    {BoatType::Air_Mattress, 1400, 1.45f, 7.0f, 2.80f},
    {BoatType::Canoe, 1600, 2.10f, 4.6f, 1.85f},
    {BoatType::Banana, 2000, 2.00f, 6.2f, 2.50f},
}};

// Creates an empty child whose position is local to the boat, so the point moves and turns with
// the hull.
engine::Transform& MassPoint(engine::GameObject& boat, const char* name, const engine::Vector3& at) {
    engine::GameObject& point = engine::GameObject::Create(name, boat.transform());
    point.transform().SetLocalPosition(at);
    return point.transform();
}

// Runs as the prefab's builder on a fresh root object: first the tuning values, then the four
// points, then the visible model.
void BuildBoat(engine::GameObject& root, const BoatTuning& tuning) {
    auto& boat = root.AddComponent<CustomBoat>();
    boat.Type = tuning.type;
    boat.UnlockPrice = tuning.price;
    boat.PaddlingAcc = tuning.paddlingAcc;
    boat.PaddlingRotAcc = tuning.paddlingRotAcc;
    boat.MaxAngularVel = tuning.maxAngularVel;
    // The buoyancy points at the bow and stern, the stroke points at the sides.
    const BoatFootprint footprint = BoatModelFootprint(tuning.type);
    // The points sit on the edges of the model's footprint, measured from its centre. A hull 3 m
    // long and 0.8 m wide gets points at z = 1.5 and -1.5 and at x = 0.4 and -0.4. A change to the
    // footprint therefore also changes how the boat floats and answers the paddle.
    const float halfLength = footprint.length / 2.0f;
    const float halfWidth = footprint.width / 2.0f;
    boat.FrontMassPoint = MassPoint(root, "FrontMassPoint", {0, 0, halfLength});
    boat.BackMassPoint = MassPoint(root, "BackMassPoint", {0, 0, -halfLength});
    boat.RightMassPoint = MassPoint(root, "RightMassPoint", {halfWidth, 0, 0});
    boat.LeftMassPoint = MassPoint(root, "LeftMassPoint", {-halfWidth, 0, 0});
    BuildBoatModel(root, tuning.type);
}

// Helmets and paddles differ only in their component, type enum and model function. The caller
// names Item, and Type is deduced from the arguments, so passing a helmet type with the paddle's
// model function does not compile.
template <class Item, class Type>
void BuildWearable(engine::GameObject& root, Type type, const char* displayName,
                   void (*buildModel)(engine::GameObject&, Type)) {
    auto& item = root.AddComponent<Item>();
    item.Type = type;
    item.DisplayName = displayName;
    buildModel(root, type);
}

struct HelmetEntry {
    CustomHelmet::HelmetType type;
    const char* displayName;
};
struct PaddleEntry {
    CustomPaddle::PaddleType type;
    const char* displayName;
};

constexpr std::array<HelmetEntry, 2> kHelmets = {{
    {CustomHelmet::HelmetType::DefaultRed, "Red Helmet"},
    {CustomHelmet::HelmetType::Golden, "Golden Helmet"},
}};
constexpr std::array<PaddleEntry, 2> kPaddles = {{
    {CustomPaddle::PaddleType::DefaultWooden, "Wooden Paddle"},
    {CustomPaddle::PaddleType::Golden, "Golden Paddle"},
}};

// Registration and lookup both go through this function, so the two spellings cannot drift apart.
// The prefix matters because helmets and paddles each have a Golden type and share one prefab
// library.
std::string HelmetPrefabName(CustomHelmet::HelmetType type) {
    return "Helmet_" + CustomHelmet::TypeName(type);
}
std::string PaddlePrefabName(CustomPaddle::PaddleType type) {
    return "Paddle_" + CustomPaddle::TypeName(type);
}

// An inactive copy of the prefab under `holder`, its item component returned.
template <class Item>
engine::Ref<Item> Specimen(const engine::PrefabLibrary& prefabs, const std::string& prefabName,
                           engine::Transform& holder) {
    const engine::Prefab* prefab = prefabs.Find(prefabName);
    // An unregistered name gives a null reference, not an error. BuildCatalogue still pushes it,
    // so later entries keep their index and readers of the libraries may meet a null entry.
    if (prefab == nullptr) {
        return nullptr;
    }
    // The copy takes the holder as its parent at creation, so it is under an inactive object from
    // the start.
    return engine::Object::Instantiate(*prefab, holder.position(), holder.rotation(), &holder)
        .GetComponent<Item>();
}

}  // namespace

void RegisterCataloguePrefabs(engine::PrefabLibrary& prefabs) {
    for (const BoatTuning& tuning : kBoats) {
        // The row is captured by value, so the stored builder carries its own copy of the numbers
        // and names.
        prefabs.Register(CustomBoat::TypeName(tuning.type),
                         [tuning](engine::GameObject& root) { BuildBoat(root, tuning); });
    }
    for (const HelmetEntry& helmet : kHelmets) {
        prefabs.Register(HelmetPrefabName(helmet.type), [helmet](engine::GameObject& root) {
            BuildWearable<CustomHelmet>(root, helmet.type, helmet.displayName, BuildHelmetModel);
        });
    }
    for (const PaddleEntry& paddle : kPaddles) {
        prefabs.Register(PaddlePrefabName(paddle.type), [paddle](engine::GameObject& root) {
            BuildWearable<CustomPaddle>(root, paddle.type, paddle.displayName, BuildPaddleModel);
        });
    }
}

engine::GameObject& BuildCatalogue(const engine::PrefabLibrary& prefabs) {
    engine::GameObject& catalogue = engine::GameObject::Create("Catalogue");
    // Set on the root alone; the specimens and libraries survive scene changes because they belong
    // to it.
    engine::Object::DontDestroyOnLoad(catalogue);
    // Specimens are never active: they are only read and copied.
    engine::GameObject& specimens = engine::GameObject::Create("Specimens", catalogue.transform());
    // Has to come before the first Specimen call, or copies would be made under an active parent
    // and could wake up.
    specimens.SetActive(false);

    auto& boats = catalogue.AddComponent<BoatLibrary>();
    for (const BoatTuning& tuning : kBoats) {
        // Entries follow kBoats, so a boat's index in the library is its row in the table.
        boats.Boats.push_back(
            Specimen<CustomBoat>(prefabs, CustomBoat::TypeName(tuning.type), specimens.transform()));
    }
    auto& wearables = catalogue.AddComponent<CustomizationLibrary>();
    for (const HelmetEntry& helmet : kHelmets) {
        wearables.Helmets.push_back(
            Specimen<CustomHelmet>(prefabs, HelmetPrefabName(helmet.type), specimens.transform()));
    }
    for (const PaddleEntry& paddle : kPaddles) {
        wearables.Paddles.push_back(
            Specimen<CustomPaddle>(prefabs, PaddlePrefabName(paddle.type), specimens.transform()));
    }
    return catalogue;
}

}  // namespace content
