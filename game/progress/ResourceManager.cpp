#include "game/progress/ResourceManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

int ResourceManager::Coins() {
    if (!Quill::Save::HasKey(SaveKeys::CoinCount)) {
        return 0;
    }
    // The store answers the default for a value past the int range.
    constexpr int kUnreadable = -1;
    const int stored = Quill::Save::GetInt(SaveKeys::CoinCount, kUnreadable);
    if (stored >= 0) {
        return stored;
    }
    engine::Log::Warning("The stored coin balance is negative or past the largest count; it is set to 0");
    Quill::Save::SetInt(SaveKeys::CoinCount, 0);
    return 0;
}

void ResourceManager::AddCoins(int count) {
    const long long room = std::numeric_limits<int>::max() - static_cast<long long>(GameSave::GetCoins());
    GameSave::AddCoins(static_cast<int>(std::min<long long>(count, room)));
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
