#include "game/progress/ResourceManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/save/GameSave.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"

int ResourceManager::Coins() {
    if (!Quill::Save::HasKey(SaveKeys::CoinCount)) {
        return 0;
    }
    // Read whole, so a balance written past the int range keeps as many coins
    // as a wallet can hold rather than none.
    const int64_t stored = Quill::Save::GetInt64(SaveKeys::CoinCount);
    const int mended = static_cast<int>(std::clamp<int64_t>(stored, 0, std::numeric_limits<int>::max()));
    if (stored != mended) {
        engine::Log::Warning("The stored coin balance " + std::to_string(stored) +
                             " is out of range; it is set to " + std::to_string(mended));
        Quill::Save::SetInt(SaveKeys::CoinCount, mended);
    }
    return mended;
}

void ResourceManager::AddCoins(int count) {
    const long long room = std::numeric_limits<int>::max() - static_cast<long long>(Coins());
    GameSave::AddCoins(static_cast<int>(std::min<long long>(count, room)));
    OnCoinCountChanged.Raise();
}

void ResourceManager::DeductCoins(int count) {
    GameSave::DeductCoins(count);
    OnCoinCountChanged.Raise();
}

bool ResourceManager::CanAfford(int price) {
    // In 64 bits, so an extreme balance or price cannot wrap around.
    return static_cast<long long>(Coins()) - price >= 0;
}
