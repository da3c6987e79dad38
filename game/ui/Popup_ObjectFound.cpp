/*
 * Sets up the item's name and copy on the popup, dresses the player's paddler, and then freezes
 * the game and opens the popup through its manager. When the popup cannot open, the time scale is
 * left alone, though the item is already worn. Accept closes the popup and starts SpeedUp, which
 * raises the time scale from 0 back to 1 frame by frame.
 */
#include "game/ui/Popup_ObjectFound.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "game/shop/CharacterCustomization.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"
#include "game/ui/PopupManager.h"

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) {
        SetLayerRecursively(child->gameObject(), layer);
    }
}

void Turn(engine::Transform* node, const engine::Quaternion& step) {
    if (node != nullptr) {
        // Multiplied on the right, so that the step turns about the node's own axes rather than
        // its parent's.
        node->SetLocalRotation(node->localRotation() * step);
    }
}

}  // namespace

void Popup_ObjectFound::ShowHelmet(const CustomHelmet& helmet) {
    ShowItem(helmet, m_helmetNode.Get(), &CharacterCustomization::SetHelmet);
}

void Popup_ObjectFound::ShowPaddle(const CustomPaddle& paddle) {
    ShowItem(paddle, m_paddleNode.Get(), &CharacterCustomization::SetPaddle);
}

template <class Item>
void Popup_ObjectFound::ShowItem(const Item& item, engine::Transform* node,
                                 void (CharacterCustomization::*dress)(const Item&)) {
    if (m_text) {
        m_text->SetText(item.DisplayName);
    }
    engine::GameObject* copy = ShowCopy(item.gameObject(), node);
    if (CharacterCustomization* paddler = PlayersPaddler()) {
        (paddler->*dress)(item);
    }
    Show(copy);
}

CharacterCustomization* Popup_ObjectFound::PlayersPaddler() {
    for (CharacterCustomization* outfit : FindObjectsOfType<CharacterCustomization>()) {
        if (!outfit->m_isGhost && !outfit->m_isUI) {
            return outfit;
        }
    }
    return nullptr;
}

engine::GameObject* Popup_ObjectFound::ShowCopy(const engine::GameObject& item, engine::Transform* node) {
    if (node == nullptr) {
        // The find goes on without a copy: ShowItem still dresses the paddler, and Show accepts
        // nullptr.
        engine::Log::Error("'" + name() + "' has nowhere to show '" + item.name() + "'");
        return nullptr;
    }
    engine::GameObject& copy = Instantiate(item, node->position(), node->rotation(), node);
    copy.transform().SetLocalPosition(engine::Vector3::zero);
    return &copy;
}

// The copy is sized and layered only now, as the game freezes, so that it is
// never seen by the level's own camera for a frame.
void Popup_ObjectFound::Show(engine::GameObject* copy) {
    if (copy != nullptr) {
        copy->transform().SetLocalScale(engine::Vector3::one);
        SetLayerRecursively(*copy, engine::LayerMask::NameToLayer("UI"));
    }
    PopupManager* manager = popupManager();
    // A manager busy with another popup drops the open: never freeze the game
    // under nothing to accept.
    if (manager == nullptr || manager->PopupActing() || !ReadyToOpen()) {
        engine::Log::Warning("The found-object popup could not open now; the game goes on");
        return;
    }
    // Frozen before the open, because Popup chooses stepping by hand from the time scale at the
    // moment its clip starts; a clip begun in game time would be halted by the freeze and leave
    // the manager acting.
    engine::Time::SetTimeScale(0.0f);
    manager->OpenPopup(*this, false);
}

void Popup_ObjectFound::Accept() {
    if (PopupManager* manager = popupManager()) {
        // Closed before the speed-up starts, so the disappear clip begins at time scale 0 and is
        // stepped by hand in real time.
        manager->CloseTopPopup();
    }
    // A second press starts the ramp over instead of running two at once.
    StopSequence(m_speedUp);
    m_speedUp = StartSequence(SpeedUp());
}

engine::Sequence Popup_ObjectFound::SpeedUp() {
    for (float t = 0.0f; t < 1.0f; t += kSpeedUpPerFrame) {
        engine::Time::SetTimeScale(engine::Mathf::Lerp(0.0f, 1.0f, t));
        co_await engine::NextFrame();
    }
    // The loop sets 34 values, 0, 0.03 and so on up to 0.99, so full speed has to be set here.
    engine::Time::SetTimeScale(1.0f);
}

// In real time: the game below is frozen while the popup shows.
void Popup_ObjectFound::Update() {
    if (!IsShown()) {
        return;
    }
    // A helmet turns about its top, a paddle about its shaft (its x).
    const float degrees = kTurnSpeed * engine::Time::unscaledDeltaTime();
    Turn(m_helmetNode.Get(), engine::Quaternion::Euler(0.0f, degrees, 0.0f));
    Turn(m_paddleNode.Get(), engine::Quaternion::Euler(degrees, 0.0f, 0.0f));
}
