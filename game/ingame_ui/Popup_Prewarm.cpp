#include "game/ingame_ui/Popup_Prewarm.h"

#include <functional>

#include "engine/core/LayerMask.h"
#include "game/kayak/Player.h"
#include "game/save/GameSave.h"
#include "game/shop/AdManager.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/CustomBoat.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"

namespace {

constexpr int kFewestRoundsForAnOffer = 5;

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) {
        SetLayerRecursively(child->gameObject(), layer);
    }
}

}  // namespace

void Popup_Prewarm::Awake() {
    Popup::Awake();
    HideOffer();
}

bool Popup_Prewarm::OfferedAfterRounds(int rounds) {
    return rounds >= kFewestRoundsForAnOffer && rounds % 2 == 0;
}

void Popup_Prewarm::BoatPromo() {
    if (!OfferedAfterRounds(GameSave::GameRoundsPlayed())) {
        return;
    }
    m_boatToTry = BoatLibrary::GetUnownedBoat();
    if (!m_boatToTry) {
        return;
    }
    ShowBoat(*m_boatToTry);
    if (m_tryContent) {
        m_tryContent->SetActive(true);
    }
}

// The model is the boat's own template, drawn by the UI's camera.
void Popup_Prewarm::ShowBoat(const CustomBoat& boat) {
    if (!m_boatParent) {
        return;
    }
    engine::GameObject& copy = Instantiate(boat.gameObject(), engine::Vector3::zero,
                                           engine::Quaternion::identity, m_boatParent.Get());
    copy.transform().SetLocalPosition(engine::Vector3::zero);
    copy.transform().SetLocalScale(engine::Vector3::one);
    SetLayerRecursively(copy, engine::LayerMask::NameToLayer("UI"));
}

// The stack is cleared first, so the close that follows finds it empty;
// after a continue this also drops the hidden continue popup below.
void Popup_Prewarm::StartGame() {
    OnStartGame.Raise();
    HideOffer();
    if (PopupManager* manager = popupManager()) {
        manager->ClearPopupStack();
        manager->CloseTopPopup();
    }
}

void Popup_Prewarm::TryBoat() {
    engine::Ref<Popup_Prewarm> self = this;
    AdManager::ShowRewardedAd(
        [self] {
            if (self) {
                self->TakeBoat();
            }
        },
        [] {
            if (UI_Generic* generic = UI_Generic::Instance()) {
                generic->OpenAdFailed();
            }
        });
}

// Not bought: the kayak keeps the boat for restarts of this level only.
void Popup_Prewarm::TakeBoat() {
    Player* kayak = Player::Instance();
    if (kayak != nullptr && m_boatToTry) {
        kayak->InstantiateBoat(*m_boatToTry);
    }
    HideOffer();
}

void Popup_Prewarm::HideOffer() {
    if (m_tryContent) {
        m_tryContent->SetActive(false);
    }
}
