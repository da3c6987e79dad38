#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/Popup.h"

class CustomBoat;

// The level start popup: the start button and, in some runs, the offer to
// race this level with a boat the player does not own, after a rewarded ad.
class Popup_Prewarm : public Popup {
public:
    // The start button was pressed: the level run starts on it, before the
    // popup leaves.
    static inline engine::Event<> OnStartGame;

    void Awake() override;

    // Offers a random unowned boat on every even count of played rounds
    // from 6 on; otherwise, or with every boat owned, there is no offer.
    void BoatPromo();
    // Buttons.
    void StartGame();
    void TryBoat();

    // The boat on offer, none without an offer.
    const CustomBoat* BoatToTry() const { return m_boatToTry.Get(); }

    // Scene data: the offer, and where its boat's model is shown.
    engine::Ref<engine::GameObject> m_tryContent;
    engine::Ref<engine::Transform> m_boatParent;

private:
    static bool OfferedAfterRounds(int rounds);
    void ShowBoat(const CustomBoat& boat);
    void TakeBoat();
    void HideOffer();

    engine::Ref<CustomBoat> m_boatToTry;
};
