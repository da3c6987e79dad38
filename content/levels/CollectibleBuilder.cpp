#include "content/levels/CollectibleBuilder.h"

#include <memory>
#include <sstream>
#include <string>

#include "content/levels/PlacedObjects.h"
#include "content/models/PropModels.h"
#include "content/models/WearableModels.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/level_objects/Collectibles.h"
#include "game/level_objects/IngameCollectible.h"
#include "game/level_objects/InputCollectible.h"
#include "game/shop/CustomizationLibrary.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// Big enough for a fingertip to find at the distance the camera shows it.
constexpr Vector3 kPrizeTapSize{1.8f, 2.0f, 1.8f};
// The boulder in front of the chest, towards the approaching kayak (the
// prize looks upstream, so its +z is upstream), covering part of it.
constexpr Vector3 kPrizeRockAt{0.45f, 0.0f, 0.85f};
// The helmet is small beside the paddle; both are shown at a size the
// camera picks out from the river.
constexpr float kPrizeHelmetScale = 2.5f;
constexpr float kPrizePaddleScale = 0.6f;

void Animate(GameObject& object, const std::shared_ptr<const engine::AnimationClip>& clip) {
    object.AddComponent<engine::Animation>().SetClip(clip);
}

void BuildCoin(const Vector3& at, engine::Transform* group) {
    GameObject& coin = group != nullptr ? GameObject::Create("Coin", *group) : GameObject::Create("Coin");
    coin.transform().SetPosition(at);
    auto& volume = coin.AddComponent<engine::SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(CollectibleBuilder::kCoinReach);
    // The look spins on its own, and stops with it once collected.
    GameObject& look = BuildPropModel(coin, PropModel::Coin);
    Animate(look, CoinSpinClip());
    coin.AddComponent<IngameCollectible>().m_hideOnCollect.emplace_back(look);
}

void BuildCoinGroup(const CoinGroup& placed) {
    GameObject& group = GameObject::Create("CoinGroup");
    group.AddComponent<Collectibles>();
    for (const Vector3& member : placed.members) {
        BuildCoin(member, &group.transform());
    }
}

std::string Where(const HiddenPrize& placed) {
    std::ostringstream text;
    text << "[" << placed.position.x << ", " << placed.position.y << ", " << placed.position.z << "]";
    return text.str();
}

// The catalogue item a prize names, or nullptr when it names none.
template <class Item, class Find>
Item* PrizeItem(const std::string& name, Find find) {
    if (name.empty()) {
        return nullptr;
    }
    const CustomizationLibrary* catalogue = CustomizationLibrary::Instance();
    return catalogue != nullptr ? (catalogue->*find)(name) : nullptr;
}

// The items float and turn above the open chest.
void BuildPrizeLook(GameObject& look, const CustomHelmet* helmet, const CustomPaddle* paddle) {
    BuildPropModel(look, PropModel::PrizeChest);
    GameObject& item = GameObject::Create("Item", look.transform());
    item.transform().SetLocalPosition({0.0f, kPrizeItemHeight, 0.0f});
    if (helmet != nullptr) {
        GameObject& shown = GameObject::Create("Helmet", item.transform());
        shown.transform().SetLocalScale(Vector3::one * kPrizeHelmetScale);
        BuildHelmetModel(shown, helmet->Type);
    }
    if (paddle != nullptr) {
        GameObject& shown = GameObject::Create("Paddle", item.transform());
        shown.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
        shown.transform().SetLocalScale(Vector3::one * kPrizePaddleScale);
        BuildPaddleModel(shown, paddle->Type);
    }
    Animate(item, PrizeFloatClip());
}

void BuildPrize(const HiddenPrize& placed) {
    CustomHelmet* helmet = PrizeItem<CustomHelmet>(placed.helmet, &CustomizationLibrary::GetHelmetWithString);
    CustomPaddle* paddle = PrizeItem<CustomPaddle>(placed.paddle, &CustomizationLibrary::GetPaddleWithString);
    if ((!placed.helmet.empty() && helmet == nullptr) || (!placed.paddle.empty() && paddle == nullptr)) {
        engine::Log::Warning("Hidden prize at " + Where(placed) + " is left out: the catalogue has no '" +
                             (helmet == nullptr ? placed.helmet : placed.paddle) + "' to give");
        return;
    }
    // The open chest faces upstream, towards the kayak coming down the river.
    GameObject& prize = PlaceObject("HiddenPrize", {placed.position, 180.0f});
    AddTriggerBox(prize, kPrizeTapSize).SetCenter({0.0f, kPrizeTapSize.y * 0.5f, 0.0f});
    GameObject& look = GameObject::Create("Look", prize.transform());
    BuildPrizeLook(look, helmet, paddle);
    GameObject& rock = GameObject::Create("BankRock", prize.transform());
    rock.transform().SetLocalPosition(kPrizeRockAt);
    BuildPropModel(rock, PropModel::Rock);
    auto& collectible = prize.AddComponent<InputCollectible>();
    collectible.m_prizeHelmet = helmet;
    collectible.m_prizePaddle = paddle;
    collectible.m_hideOnCollect.emplace_back(look);
}

}  // namespace

void CollectibleBuilder::Build(const LevelDescription& level) {
    for (const Coin& placed : level.coins) {
        BuildCoin(placed.position, nullptr);
    }
    for (const CoinGroup& placed : level.coinGroups) {
        BuildCoinGroup(placed);
    }
    for (const HiddenPrize& placed : level.prizes) {
        BuildPrize(placed);
    }
}

}  // namespace content
