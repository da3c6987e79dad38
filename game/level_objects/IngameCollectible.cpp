#include "game/level_objects/IngameCollectible.h"

#include "engine/physics/Collider.h"
#include "game/progress/ResourceManager.h"

// Every part of the kayak carries the tag, so several may enter in one step:
// the first one collects and the others find the coin gone.
void IngameCollectible::OnTriggerEnter(engine::Collider& other) {
    if (Collected || !other.CompareTag("Player")) {
        return;
    }
    Collect();
    ResourceManager::AddCoins(1);
    PlaySFX(&SFX::CoinCollect);
    Collected = true;
}
