#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Transform.h"

namespace engine {
class Animation;
class AnimationClip;
class Camera;
class Prefab;
class Text;
}  // namespace engine

class BoatList;
class ButtonAdCurrency;
class ButtonBuy;
class Button_OpenBoatShop;
class CustomBoat;
class UI_BoatHandling;

// The boat shop, a full-screen panel of the map: every boat of the library
// in a list whose centre entry is the selected boat, and for it the marker of
// the boat in use, the equip button of an owned one, or the buy and
// watch-an-ad buttons of one for sale. Closed, opening (appear clip),
// open, or closing (disappear clip, IsOpen already false). The list is built
// once, when the shop starts, even with its content hidden.
class UI_BoatShop : public engine::SingletonBehaviour<UI_BoatShop> {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;

    // The shop of the scene is open: the map then leaves taps and drags alone.
    static bool IsShopOpen();
    // A popup of the generic layer is up: models drawn over the interface
    // would cover it, so they hide meanwhile.
    static bool IsGenericPopupUp();

    void Start() override;
    void LateUpdate() override;

    void Open();
    // Ignored while a clip of the shop still plays.
    void Close();
    // Shows the state of `boat`; without `force`, nothing for the boat already selected.
    void SetupBoat(CustomBoat& boat, bool force);
    // Equips the selected boat and closes the shop.
    void Use();
    // Buys the selected boat if the player can afford it; else the error
    // sound and the price flash.
    void Buy();

    bool IsOpen() const { return m_isOpen; }
    CustomBoat* SelectedBoat() const { return m_selectedBoat.Get(); }
    BoatList* List() const { return m_boatList.Get(); }

    // Scene data. The content node is the animator's object.
    engine::Ref<engine::Animation> m_animator;
    Clip m_appearClip;
    Clip m_disappearClip;
    const engine::Prefab* m_boatItemPrefab = nullptr;
    engine::Ref<engine::Transform> m_boatParent;
    // The camera that draws the list's models over the interface.
    engine::Ref<engine::Camera> m_modelStage;
    engine::Ref<engine::GameObject> m_buttonEquip;
    engine::Ref<ButtonAdCurrency> m_buttonAd;
    engine::Ref<ButtonBuy> m_buttonBuy;
    engine::Ref<engine::GameObject> m_current;
    engine::Ref<UI_BoatHandling> m_handling;
    engine::Ref<engine::Text> m_boatName;
    // The map's way in, rebuilt after an equip and hidden while the shop shows.
    engine::Ref<Button_OpenBoatShop> m_openButton;

private:
    void BuildList();
    void HideStateButtons();
    void ShowDetails(const CustomBoat& boat);
    void ShowOpenButton(bool shown);
    bool Animating() const;
    engine::Sequence WaitAndHide();

    engine::Ref<BoatList> m_boatList;
    engine::Ref<CustomBoat> m_selectedBoat;
    bool m_isOpen = false;
};
