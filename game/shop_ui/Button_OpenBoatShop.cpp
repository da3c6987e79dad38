/*
 * Keeps a turning model of the current boat on a button that opens the shop. Initialize drops the
 * old model before building the new one, so it can be called again when the boat changes. Update
 * turns the parent node, not the model, and so goes on across a rebuild.
 */
#include "game/shop_ui/Button_OpenBoatShop.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop_ui/UI_BoatShop.h"
#include "game/shop_ui/UiBoatModel.h"

void Button_OpenBoatShop::Start() {
    Initialize();
}

void Button_OpenBoatShop::Update() {
    if (m_boatParent) {
        m_boatParent->Rotate({0.0f, engine::Time::deltaTime() * m_rotateSpeed, 0.0f});
    }
}

void Button_OpenBoatShop::LateUpdate() {
    // Asked anew each frame, so the model camera comes back by itself once the popup is gone.
    if (m_modelStage) {
        m_modelStage->SetEnabled(!UI_BoatShop::IsGenericPopupUp());
    }
}

void Button_OpenBoatShop::Initialize() {
    if (m_boatObj) {
        Destroy(*m_boatObj);
        // Cleared here because the return below may leave no new model, and ShownModel must then
        // give nullptr.
        m_boatObj = nullptr;
    }
    const BoatLibrary* library = BoatLibrary::Instance();
    const CustomBoat* boat = library != nullptr ? library->GetCurrentBoat() : nullptr;
    if (boat == nullptr || !m_boatParent) {
        return;
    }
    m_boatObj = &UiBoatModel::Show(*boat, *m_boatParent);
}

void Button_OpenBoatShop::OpenBoatShop() {
    if (UI_BoatShop* shop = UI_BoatShop::Instance()) {
        shop->Open();
    }
}
