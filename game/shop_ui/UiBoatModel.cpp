/*
 * Clones a boat's object under a given parent and strips the clone down to something that is only
 * looked at. The boat passed in is left unchanged, and the caller gets the clone back.
 */
#include "game/shop_ui/UiBoatModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/shop/CustomBoat.h"

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer) {
    // A layer belongs to a single object and is not inherited, so every descendant has to be set
    // as well.
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) {
        SetLayerRecursively(child->gameObject(), layer);
    }
}

}  // namespace

engine::GameObject& UiBoatModel::Show(const CustomBoat& boat, engine::Transform& parent) {
    engine::GameObject& copy =
        engine::Object::Instantiate(boat.gameObject(), parent.position(), parent.rotation(), &parent);
    // Clears whatever offset, turn or scale the template carried, so the parent alone decides the
    // pose.
    copy.transform().SetLocalPosition(engine::Vector3::zero);
    copy.transform().SetLocalRotation(engine::Quaternion::identity);
    copy.transform().SetLocalScale(engine::Vector3::one);
    // A clone takes over its template's active flag, so one made from an inactive boat would stay
    // invisible.
    copy.SetActive(true);
    SetLayerRecursively(copy, engine::LayerMask::NameToLayer("UI"));
    // A model to look at: nothing of it may be hit by the map's taps.
    for (engine::Collider* collider : copy.GetComponentsInChildren<engine::Collider>(true)) {
        // Removes the component only; the object that carried it stays in the model.
        engine::Object::Destroy(*collider);
    }
    return copy;
}
