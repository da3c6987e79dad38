#include "content/scenes/Scenes.h"

#include <memory>
#include <string>

#include "content/audio/SceneAudio.h"
#include "content/catalogue/Catalogue.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelCatalogue.h"
#include "content/levels/LevelSet.h"
#include "content/levels/TestRiver.h"
#include "content/map/MapBuilder.h"
#include "content/ui/AchievementBanner.h"
#include "content/ui/LoadingCurtain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/devtools/Cheats.h"
#include "game/flow/Initializer.h"
#include "game/scenes/SceneController.h"
#include "game/scenes/VersionCheck.h"
#include "game/shop/AdManager.h"
#include "game/social/Social.h"

namespace content {

namespace {

// Creation order matters: the catalogue and the service client must exist and
// the version check must have run before the start-up component starts.
void BuildInit(const LevelSet& levels) {
    BuildLevelLibrary(BuildCatalogue(engine::Engine::Get().prefabs()), levels);
    engine::GameObject::Create("AdManager").AddComponent<AdManager>();
    engine::GameObject::Create("Social").AddComponent<QuillSocial::Social>();
    SceneAudio::BuildMusicPlayer();
    MakeAchievementBanner();
    engine::GameObject& startup = engine::GameObject::Create("Initializer");
    startup.AddComponent<VersionCheck>();
    startup.AddComponent<Initializer>();
    // On the surviving start-up object, the keyboard works in every scene.
    startup.AddComponent<Cheats>();
}

void BuildMap(const LevelSet& levels) {
    MapBuilder::Build(levels);
    SceneAudio::BuildMap();
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    auto levels = std::make_shared<const LevelSet>(LevelSet::Load(LevelSet::DefaultFolder()));
    scenes.Register(std::string(SceneController::InitSceneName), [levels] { BuildInit(*levels); });
    scenes.Register(std::string(SceneController::MenuSceneName), [levels] { BuildMap(*levels); });
    if (levels->tutorial) {
        scenes.Register(std::string(SceneController::TutorialSceneName),
                        [levels] { LevelBuilder::Build(*levels->tutorial); });
    } else {
        // A broken tutorial file must not leave a first start with nowhere to go.
        scenes.Register(std::string(SceneController::TutorialSceneName), TestRiver::Build);
    }
    for (size_t i = 0; i < levels->levels.size(); ++i) {
        scenes.Register("Level" + std::to_string(levels->levels[i].index),
                        [levels, i] { LevelBuilder::Build(levels->levels[i]); });
    }
}

void RegisterFlowPrefabs(engine::PrefabLibrary& prefabs) {
    prefabs.Register(std::string(SceneController::LoadingScreenPrefabName),
                     [](engine::GameObject& root) { BuildLoadingCurtain(root); });
}

}  // namespace content
