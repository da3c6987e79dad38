#include "game/progress/ResourceManager.h"

#include "game/save/GameSave.h"

void ResourceManager::AddCoins(int count) {
    GameSave::AddCoins(count);
    OnCoinCountChanged.Raise();
}

void ResourceManager::DeductCoins(int count) {
    GameSave::DeductCoins(count);
    OnCoinCountChanged.Raise();
}

bool ResourceManager::CanAfford(int price) {
    // In 64 bits, so an extreme balance or price cannot wrap around.
    return static_cast<long long>(GameSave::GetCoins()) - price >= 0;
}
