/*
 * Dresses a paddler by replacing what hangs under its helmet and paddle nodes with copies of
 * catalogue templates. Start picks the items for a paddler that is not a ghost; a ghost gets its
 * items through SetHelmet and SetPaddle. Both ways end in Attach, which clears the node,
 * instantiates the copy there and gives a ghost's copy the ghost material.
 */
#include "game/shop/CharacterCustomization.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/save/GameSave.h"
#include "game/shop/CustomizationLibrary.h"

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) {
        SetLayerRecursively(child->gameObject(), layer);
    }
}

void DestroyDescendants(engine::Transform& node) {
    // Destroying a child takes its own children with it.
    for (engine::Transform* child : node.children()) {
        engine::Object::Destroy(child->gameObject());
    }
}

// The found (golden) item when the player owns it, else the default one.
template <class Item>
const Item* ItemToWear(const std::vector<engine::Ref<Item>>& items, bool (*owns)(std::string_view itemName)) {
    const size_t found = CustomizationLibrary::kFoundItem;
    // The size is tested before the entry, so a catalogue with one item, or with an empty entry 1,
    // falls through to the default.
    if (items.size() > found && items[found] && owns(items[found]->Name())) {
        return items[found].Get();
    }
    return items.empty() ? nullptr : items[CustomizationLibrary::kDefaultItem].Get();
}

}  // namespace

void CharacterCustomization::Start() {
    if (!m_isGhost) {
        WearOwnedItems();
    }
    // Comes after the dressing so that the layer also reaches the helmet and paddle just attached;
    // Attach itself sets no layer.
    if (m_isUI) {
        SetLayerRecursively(gameObject(), engine::LayerMask::NameToLayer("UI"));
    }
}

void CharacterCustomization::WearOwnedItems() {
    CustomizationLibrary* library = CustomizationLibrary::Instance();
    if (library == nullptr) {
        engine::Log::Error("No customization catalogue; '" + name() + "' keeps its own helmet and paddle");
        return;
    }
    if (const CustomHelmet* helmet = ItemToWear(library->Helmets, GameSave::OwnsHelmet)) {
        SetHelmet(*helmet);
    }
    if (const CustomPaddle* paddle = ItemToWear(library->Paddles, GameSave::OwnsPaddle)) {
        SetPaddle(*paddle);
    }
}

void CharacterCustomization::SetHelmet(const CustomHelmet& helmet) {
    Attach(helmet.gameObject(), m_helmetNode.Get());
}

void CharacterCustomization::SetPaddle(const CustomPaddle& paddle) {
    Attach(paddle.gameObject(), m_paddleNode.Get());
}

void CharacterCustomization::Attach(const engine::GameObject& item, engine::Transform* node) {
    if (node == nullptr) {
        engine::Log::Error("'" + name() + "' has no attachment point for '" + item.name() + "'");
        return;
    }
    // Whatever the node held goes first, so dressing the same paddler repeatedly does not pile up
    // items.
    DestroyDescendants(*node);
    const engine::Transform& original = item.transform();
    engine::GameObject& copy = Instantiate(item, node->position(), node->rotation(), node);
    // The copy sits exactly on the node, but takes the template's own local rotation and scale, so
    // an item's tilt and size are set on its template.
    copy.transform().SetLocalPosition(engine::Vector3::zero);
    copy.transform().SetLocalRotation(original.localRotation());
    copy.transform().SetLocalScale(original.localScale());
    if (m_isGhost) {
        if (auto* renderer = copy.GetComponentInChildren<engine::MeshRenderer>(true)) {
            renderer->SetMaterial(m_ghostMaterial);
        }
    }
}
