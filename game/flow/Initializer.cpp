#include "game/flow/Initializer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/scenes/SceneController.h"
#include "game/services/AchievementManager.h"
#include "game/shop/AdManager.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/ShopSave.h"
#include "game/social/Social.h"

void Initializer::Awake() {
    ReplaceEarlierInitializers();
    DontDestroyOnLoad(gameObject());
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    StartOnlineService();
    StartAchievements();
    if (!GameSave::HasLaunchedGameBefore()) {
        GrantStarterBoat();
    }
    if (GameSave::IsTutorialFinished()) {
        SceneController::LoadMenu(LoadingStyle::Instant);
    } else {
        SceneController::LoadTutorial(LoadingStyle::Instant);
    }
}

void Initializer::Start() {
    StartSequence(StartAdvertising());
}

// A progress wipe loads the start-up scene again while the first start-up
// object still survives; one of them is enough.
void Initializer::ReplaceEarlierInitializers() {
    for (Initializer* other : FindObjectsOfType<Initializer>(true)) {
        if (other != this) {
            Destroy(other->gameObject());
        }
    }
}

// The start-up scene creates the client before this component.
void Initializer::StartOnlineService() {
    QuillSocial::Social* social = QuillSocial::Social::Instance();
    if (social == nullptr) {
        engine::Log::Error("No social service client at start-up; the game plays offline");
        return;
    }
    social->Initialize();
}

// On an object of its own, so that a progress wipe, which replaces this
// object, keeps the player signed in.
void Initializer::StartAchievements() {
    if (AchievementManager::Instance() != nullptr) {
        return;
    }
    engine::GameObject& achievements = engine::GameObject::Create("AchievementManager");
    achievements.AddComponent<AchievementManager>();
    DontDestroyOnLoad(achievements);
}

void Initializer::GrantStarterBoat() {
    CustomBoat* starter = BoatLibrary::GetBoatWithIndex(0);
    if (starter == nullptr) {
        engine::Log::Error("No boat catalogue at start-up; the starter boat cannot be granted yet");
        return;
    }
    GameSave::SetCurrentBoat(*starter);
    GameSave::SaveOwnedBoat(*starter);
    GameSave::SetLaunchedGameBefore();
}

engine::Sequence Initializer::StartAdvertising() {
    co_await engine::WaitSeconds(kAdvertisingDelaySeconds);
    AdManager::Initialize();
}
