#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/audio/SFX.h"

class VFX;

// What every pick-up shares: the effect played and the look switched off
// when it is picked up. The kinds decide when that happens and set Collected.
class Collectible : public engine::Behaviour {
public:
    // Plays the effect and hides the look; leaves Collected to the kinds.
    virtual void Collect();

    engine::Ref<VFX> m_collectVFX;  // optional
    std::vector<engine::Ref<engine::GameObject>> m_hideOnCollect;
    // Picked up; stays so for the rest of the scene.
    bool Collected = false;

protected:
    // Plays one of the audio manager's sounds, when the scene has one.
    static void PlaySFX(AudioClipData SFX::*sound);
};
