/*
 * Runs the boat shop's panel: fills the list at start, plays the opening and closing clips, and
 * keeps the buttons in step with the selected boat. Every change of what is shown for a boat goes
 * through SetupBoat, which records the selection that Use and Buy then act on. Open and Buy force
 * that refresh, because the boat can be the same while its state has changed. Closing is split in
 * two: Close clears the open flag at once, and WaitAndHide hides the content when the clip has
 * ended.
 */
#include "game/shop_ui/UI_BoatShop.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/progress/ResourceManager.h"
#include "game/services/Analytics.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/ShopSave.h"
#include "game/shop_ui/BoatList.h"
#include "game/shop_ui/ButtonAdCurrency.h"
#include "game/shop_ui/ButtonBuy.h"
#include "game/shop_ui/Button_OpenBoatShop.h"
#include "game/shop_ui/UI_BoatHandling.h"
#include "game/shop_ui/UI_BoatItem.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"

namespace {

// Accepts null, so callers can pass scene references that were left unset.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

bool UI_BoatShop::IsShopOpen() {
    const UI_BoatShop* shop = Instance();
    return shop != nullptr && shop->IsOpen();
}

bool UI_BoatShop::IsGenericPopupUp() {
    const UI_Generic* generic = UI_Generic::Instance();
    return generic != nullptr && generic->PopupManager && !generic->PopupManager->Popups().empty();
}

void UI_BoatShop::Start() {
    // The argument true includes inactive objects, so the list is found while the shop's content
    // is still hidden.
    m_boatList = GetComponentInChildren<BoatList>(true);
    BuildList();
}

void UI_BoatShop::LateUpdate() {
    if (m_modelStage) {
        // Set anew each frame, so the models come back without further notice once the last popup
        // is gone.
        m_modelStage->SetEnabled(!IsGenericPopupUp());
    }
}

void UI_BoatShop::BuildList() {
    const BoatLibrary* library = BoatLibrary::Instance();
    // Each of these is needed for every entry, so with one absent the list stays empty rather than
    // half built.
    if (!m_boatList || !m_boatParent || !m_modelStage || m_boatItemPrefab == nullptr || library == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(library->Boats.size()); ++i) {
        CustomBoat* boat = library->Boats[static_cast<size_t>(i)].Get();
        engine::GameObject& entry = Instantiate(*m_boatItemPrefab, transform().position(),
                                                engine::Quaternion::identity, m_boatParent.Get());
        auto* item = entry.GetComponent<UI_BoatItem>();
        if (boat == nullptr || item == nullptr) {
            continue;
        }
        // The index is the boat's place in the library, not in the list: with an empty slot at 1,
        // the items around it get 0 and 2.
        item->Initialize(*boat, i, *m_modelStage);
        m_boatList->AddBoatItem(*item);
    }
}

void UI_BoatShop::Open() {
    if (!m_animator) {
        return;
    }
    m_isOpen = true;
    ShowOpenButton(false);
    // WaitAndHide leaves the content inactive, so it is activated before the clip is started on
    // it.
    m_animator->gameObject().SetActive(true);
    if (m_appearClip) {
        m_animator->Play(m_appearClip->name());
    }
    UI_BoatItem* current = m_boatList ? m_boatList->GetCurrentBoatItem() : nullptr;
    if (current != nullptr && current->Boat() != nullptr) {
        m_boatList->Snap(*current);
        // Forced, because the current item may hold the boat selected before the shop was closed,
        // and an unforced call would then return without refreshing the buttons.
        SetupBoat(*current->Boat(), true);
    }
    Analytics::SubmitEvent(Analytics::Event::KayakShopOpened);
}

void UI_BoatShop::Close() {
    // Refusing while a clip plays also keeps a second Close during the disappear clip from
    // starting another WaitAndHide.
    if (!m_animator || Animating()) {
        return;
    }
    // Cleared before the clip starts, so IsShopOpen already answers false while the panel is still
    // leaving the screen.
    m_isOpen = false;
    StartSequence(WaitAndHide());
}

void UI_BoatShop::SetupBoat(CustomBoat& boat, bool force) {
    // Boats are compared by address, so another object with equal values counts as a different
    // boat.
    if (!force && &boat == m_selectedBoat.Get()) {
        return;
    }
    m_selectedBoat = &boat;
    // All four state elements are hidden first, so each branch below only has to show its own.
    HideStateButtons();
    ShowDetails(boat);
    // Tested before ownership, so the boat in use gets the marker and not an equip button.
    if (boat.IsCurrent()) {
        SetShown(m_current.Get(), true);
        return;
    }
    if (GameSave::OwnsBoat(boat)) {
        SetShown(m_buttonEquip.Get(), true);
        return;
    }
    if (m_buttonBuy) {
        m_buttonBuy->SetPrice(boat);
        m_buttonBuy->gameObject().SetActive(true);
        m_buttonBuy->Setup();
    }
    if (m_buttonAd) {
        m_buttonAd->gameObject().SetActive(true);
    }
}

void UI_BoatShop::Use() {
    if (!m_selectedBoat) {
        return;
    }
    GameSave::SetCurrentBoat(*m_selectedBoat);
    if (m_openButton) {
        m_openButton->Initialize();
    }
    Close();
}

// Buying does not equip: the equip button takes the place of buy and ad.
void UI_BoatShop::Buy() {
    if (!m_selectedBoat) {
        return;
    }
    if (ResourceManager::CanAfford(m_selectedBoat->UnlockPrice)) {
        ResourceManager::DeductCoins(m_selectedBoat->UnlockPrice);
        // Ownership is saved before the refresh below, since SetupBoat asks GameSave which buttons
        // to show. The force flag is needed there because the selected boat has not changed.
        GameSave::SaveOwnedBoat(*m_selectedBoat);
        SetupBoat(*m_selectedBoat, true);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(audio->SFX.Error);
    }
    if (m_buttonBuy) {
        m_buttonBuy->HighlightPrice();
    }
}

void UI_BoatShop::HideStateButtons() {
    // A component reference is turned into its object only when set; an empty one becomes null,
    // which SetShown skips.
    SetShown(m_buttonAd ? &m_buttonAd->gameObject() : nullptr, false);
    SetShown(m_buttonEquip.Get(), false);
    SetShown(m_buttonBuy ? &m_buttonBuy->gameObject() : nullptr, false);
    SetShown(m_current.Get(), false);
}

// A Name reads as words with its underscores as spaces.
void UI_BoatShop::ShowDetails(const CustomBoat& boat) {
    if (m_handling) {
        m_handling->Show(boat);
    }
    if (m_boatName) {
        std::string shown = boat.Name();
        // Works on a copy, so the boat's own Name keeps its underscores: "Red_River" is shown as
        // "Red River".
        std::replace(shown.begin(), shown.end(), '_', ' ');
        m_boatName->SetText(shown);
    }
}

void UI_BoatShop::ShowOpenButton(bool shown) {
    SetShown(m_openButton ? &m_openButton->gameObject() : nullptr, shown);
}

bool UI_BoatShop::Animating() const {
    // Without an animator this is false, so nothing waits on a clip that cannot play.
    return m_animator && m_animator->isPlaying();
}

// Checked from the frame of the request on, so a clip that ends at once
// hides the content in that frame.
engine::Sequence UI_BoatShop::WaitAndHide() {
    // With no disappear clip nothing is playing, so the loop below is passed over and the content
    // is hidden at once. Close has checked m_animator before starting this sequence.
    if (m_disappearClip) {
        m_animator->Play(m_disappearClip->name());
    }
    while (Animating()) {
        co_await engine::NextFrame{};
    }
    m_animator->gameObject().SetActive(false);
    // Undoes the hiding done by Open, and only after the content is gone, so the button does not
    // appear over the closing panel.
    ShowOpenButton(true);
}
