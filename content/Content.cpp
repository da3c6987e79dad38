/*
 * Hands the game's content over at start-up: prefabs and scenes go into the registries of the
 * engine passed in, while layer names, collision rules and the ad ids are static settings shared
 * by the whole process.
 */
#include "content/Content.h"

#include "content/ProjectLayers.h"
#include "content/catalogue/Catalogue.h"
#include "content/ghosts/GhostPrefab.h"
#include "content/kayak/KayakPrefab.h"
#include "content/scenes/Scenes.h"
#include "content/ui/GenericLayer.h"
#include "engine/core/Engine.h"
#include "game/shop/AdManager.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
    RegisterProjectLayers();
    RegisterCataloguePrefabs(engine.prefabs());
    RegisterFlowPrefabs(engine.prefabs());
    RegisterKayakPrefab(engine.prefabs());
    RegisterGhostPrefab(engine.prefabs());
    RegisterUiPrefabs(engine.prefabs());
    RegisterScenes(engine.scenes());
    AdManager::GameIdIOS = "kayak-ios";
    AdManager::GameIdOther = "kayak-desktop";
}

}  // namespace content
