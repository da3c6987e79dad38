/*
 * Walks the built scene by component type and hangs particle effects on what it finds, mostly by
 * storing them in a field of the gameplay component concerned. Sizes and timings come from the
 * objects themselves, so their colliders and settings must be in place before Build runs. The
 * passes hand no data to one another and keep nothing, so an object made later gets no effect, and
 * a second Build would create the effects again.
 */
#include "content/visuals/LevelEffects.h"

#include "content/visuals/Effects.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/environment/VFX.h"
#include "game/environment/VariateAnimationSpeed.h"
#include "game/level_objects/Collectible.h"
#include "game/level_objects/FinishFlag.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/IngameCollectible.h"
#include "game/level_objects/Trigger_Explosion.h"
#include "game/level_objects/Trigger_LevelFinish.h"
#include "game/level_objects/Trigger_SpeedBoostForward.h"
#include "game/level_objects/Whirlpool.h"

namespace content {

namespace {

using engine::Object;
using engine::Vector3;

// Either way from the spin's own speed.
constexpr float kCoinSpinVariation = 0.3f;

}  // namespace

void LevelEffects::Build() {
    DressHazards();
    DressBoosts();
    DressFinish();
    DressCollectibles();
}

void LevelEffects::DressHazards() {
    for (Geysir* geyser : Object::FindObjectsOfType<Geysir>()) {
        // The warning is built from this geyser's own delay, so m_sequence must be filled in by
        // now.
        geyser->m_preBurstVFX = GeyserWarning(geyser->gameObject(), geyser->m_sequence.DelayBeforeBurst);
        geyser->m_burstVFX = GeyserJet(geyser->gameObject());
    }
    for (Whirlpool* pool : Object::FindObjectsOfType<Whirlpool>()) {
        const auto* volume = pool->GetComponent<engine::SphereCollider>();
        // No field of the whirlpool receives the swirl. Without a sphere collider it is built for
        // a radius of 2.
        WhirlpoolSwirl(pool->gameObject(), volume != nullptr ? volume->radius() : 2.0f);
    }
    for (Trigger_Explosion* explosive : Object::FindObjectsOfType<Trigger_Explosion>()) {
        explosive->m_explosionVFX = ExplosionBlast(explosive->gameObject());
    }
}

void LevelEffects::DressBoosts() {
    for (Trigger_SpeedBoostForward* pad : Object::FindObjectsOfType<Trigger_SpeedBoostForward>()) {
        const auto* volume = pad->GetComponent<engine::BoxCollider>();
        pad->m_activationVFX =
            BoostStreaks(pad->gameObject(), volume != nullptr ? volume->size() : Vector3::one);
    }
}

void LevelEffects::DressFinish() {
    FinishFlag* flag = Object::FindObjectOfType<FinishFlag>();
    Trigger_LevelFinish* line = Object::FindObjectOfType<Trigger_LevelFinish>();
    // Both are needed: the confetti is attached to the line's object, but the flag holds it.
    if (flag == nullptr || line == nullptr) {
        return;
    }
    const auto* volume = line->GetComponent<engine::BoxCollider>();
    // Only the box's x extent counts, with 6 standing in when there is no box.
    flag->m_particleFinish = FinishConfetti(line->gameObject(), volume != nullptr ? volume->size().x : 6.0f);
}

// Hidden prizes found later in the run sparkle as the coins do. The coins
// spin at speeds of their own, so a row of them never turns in step.
void LevelEffects::DressCollectibles() {
    for (Collectible* collectible : Object::FindObjectsOfType<Collectible>(true)) {
        collectible->m_collectVFX = CoinSparkle(collectible->gameObject());
    }
    for (IngameCollectible* coin : Object::FindObjectsOfType<IngameCollectible>(true)) {
        auto* spin = coin->GetComponentInChildren<engine::Animation>(true);
        if (spin == nullptr) {
            continue;
        }
        // Goes on the object that holds the Animation, which may be a child of the coin. The seed
        // comes from the coin's position, so a coin in the same place gets the same seed each time
        // the level is built.
        auto& variation = spin->gameObject().AddComponent<VariateAnimationSpeed>();
        variation.m_variation = kCoinSpinVariation;
        variation.SetRandomSeed(SeedAt(coin->transform().position()));
    }
}

}  // namespace content
