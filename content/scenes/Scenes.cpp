#include "content/scenes/Scenes.h"

#include "content/catalogue/Catalogue.h"
#include "content/levels/LevelCatalogue.h"
#include "content/levels/PlayableRiver.h"
#include "content/levels/TestRiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/Initializer.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SceneController.h"
#include "game/flow/VersionCheck.h"
#include "game/shop/AdManager.h"

namespace content {

namespace {

// Creation order matters: the catalogue must exist and the version check must
// have run before the start-up component grants the starter boat.
void BuildInit() {
    BuildLevelLibrary(BuildCatalogue(engine::Engine::Get().prefabs()));
    engine::GameObject::Create("AdManager").AddComponent<AdManager>();
    engine::GameObject& startup = engine::GameObject::Create("Initializer");
    startup.AddComponent<VersionCheck>();
    startup.AddComponent<Initializer>();
}

void BuildMap() {
    engine::GameObject::Create("Map");
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(std::string(SceneController::InitSceneName), BuildInit);
    scenes.Register(std::string(SceneController::MenuSceneName), BuildMap);
    // Until the tutorial has its own river, it is the playable test river.
    scenes.Register(std::string(SceneController::TutorialSceneName), PlayableRiver::Build);
    // The real levels come from level files; until then the first level is the test river.
    scenes.Register("Level1", TestRiver::Build);
}

void RegisterFlowPrefabs(engine::PrefabLibrary& prefabs) {
    prefabs.Register(std::string(SceneController::LoadingScreenPrefabName),
                     [](engine::GameObject& root) { root.AddComponent<LoadingScreen>(); });
}

}  // namespace content
