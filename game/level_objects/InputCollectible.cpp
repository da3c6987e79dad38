#include "game/level_objects/InputCollectible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/Analytics.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"
#include "game/shop/ShopSave.h"
#include "game/ui/Popup_ObjectFound.h"
#include "game/ui/UI_Generic.h"

void InputCollectible::Start() {
    if (IsOwned()) {
        gameObject().SetActive(false);
    }
}

// Ownership is stored under the item's name, so the prize's own item answers
// for the catalogue entry of the same name.
bool InputCollectible::IsOwned() const {
    return (m_prizeHelmet && GameSave::OwnsHelmet(*m_prizeHelmet)) ||
           (m_prizePaddle && GameSave::OwnsPaddle(*m_prizePaddle));
}

void InputCollectible::Collect() {
    if (Collected) {
        return;
    }
    Collectible::Collect();
    Collected = true;
    if (m_prizeHelmet) {
        GiveHelmet(*m_prizeHelmet);
    }
    if (m_prizePaddle) {
        GivePaddle(*m_prizePaddle);
    }
    PlaySFX(&SFX::HiddenObjectFound);
}

// The generic layer's found-object popup, or nullptr (logged): the prize is
// stored all the same.
Popup_ObjectFound* InputCollectible::FoundPopup() {
    UI_Generic* layer = UI_Generic::Instance();
    Popup_ObjectFound* popup = layer != nullptr ? layer->Popup_ObjectFound.Get() : nullptr;
    if (popup == nullptr) {
        engine::Log::Warning("No found-object popup in this scene; the prize is stored without being shown");
    }
    return popup;
}

// Stored at once: a prize found in a run that is then abandoned stays found.
void InputCollectible::GiveHelmet(const CustomHelmet& helmet) {
    if (Popup_ObjectFound* popup = FoundPopup()) {
        popup->ShowHelmet(helmet);
    }
    GameSave::SaveOwnedHelmet(helmet);
    engine::Log::Info("Helmet collected: " + helmet.Name());
    Analytics::SubmitEvent(Analytics::Event::HelmetFound, {{"Object", helmet.DisplayName}});
}

void InputCollectible::GivePaddle(const CustomPaddle& paddle) {
    if (Popup_ObjectFound* popup = FoundPopup()) {
        popup->ShowPaddle(paddle);
    }
    GameSave::SaveOwnedPaddle(paddle);
    engine::Log::Info("Paddle collected: " + paddle.Name());
    Analytics::SubmitEvent(Analytics::Event::PaddleFound, {{"Object", paddle.DisplayName}});
}
