#include "game/shop/AdManager.h"

#include "engine/core/Application.h"
#include "engine/services/Advertising.h"

void AdManager::AwakeSingleton() {
    DontDestroyOnLoad(gameObject());
}

void AdManager::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    const std::string& gameId = engine::Application::IsIOS() ? GameIdIOS : GameIdOther;
    engine::Advertising::Current().Initialize(gameId, false);
}
