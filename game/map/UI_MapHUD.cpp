/*
 * Counts the coin text towards the balance, sets the star text once and fades the HUD while
 * something covers the map. Each coin event restarts a single counting sequence, which takes its
 * start from the text on screen. The fade target is worked out afresh every frame, so it needs no
 * event from the popups.
 */
#include "game/map/UI_MapHUD.h"

#include <charconv>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/map/UI_Map.h"
#include "game/progress/LevelLibrary.h"
#include "game/progress/ResourceManager.h"
#include "game/shop_ui/UI_BoatShop.h"

void UI_MapHUD::Start() {
    ShowCoins(ResourceManager::Coins());
    if (m_textStars) {
        m_textStars->SetText(std::to_string(LevelLibrary::GetTotalStarCount()));
    }
}

void UI_MapHUD::OnEnable() {
    m_coinsChanged = ResourceManager::OnCoinCountChanged.Subscribe([this] { OnCoinCountChanged(); });
}

void UI_MapHUD::OnDisable() {
    ResourceManager::OnCoinCountChanged.Unsubscribe(m_coinsChanged);
    m_coinsChanged = 0;
}

void UI_MapHUD::LateUpdate() {
    if (!m_fade) {
        return;
    }
    const float target = IsMapCovered() ? 0.0f : 1.0f;
    // At 0.02 s a frame the alpha moves by 0.1, so a full fade takes ten frames. If the target
    // flips midway, the fade turns back from the alpha it has reached.
    m_fade->alpha =
        engine::Mathf::MoveTowards(m_fade->alpha, target, engine::Time::unscaledDeltaTime() / kFadeSeconds);
}

bool UI_MapHUD::IsMapCovered() {
    const UI_Map* map = UI_Map::Instance();
    return (map != nullptr && map->IsPopupOpen()) || UI_BoatShop::IsShopOpen() ||
           UI_BoatShop::IsGenericPopupUp();
}

void UI_MapHUD::OnCoinCountChanged() {
    // Two counts running at once would overwrite each other's number.
    StopSequence(m_coinCountRoutine);
    m_coinCountRoutine = StartSequence(CoinCountRoutine());
}

// A change during a count starts from the number shown at that moment; the
// first step, in the frame of the change, still shows it.
engine::Sequence UI_MapHUD::CoinCountRoutine() {
    const double from = ShownCoins();
    const double to = ResourceManager::Coins();
    // Counting from 100 to 200, t is 0.5 after a quarter of a second and 150 is shown.
    for (float t = 0.0f; t <= 1.0f; t += engine::Time::deltaTime() / kCountSeconds) {
        ShowCoins(static_cast<int>(from + (to - from) * t));
        co_await engine::NextFrame{};
    }
    // The steps of t seldom land on exactly 1, so the final balance is written separately.
    ShowCoins(static_cast<int>(to));
}

// The text is only ever a number this HUD wrote; anything else counts from 0.
int UI_MapHUD::ShownCoins() const {
    if (!m_textCoins) {
        return 0;
    }
    const std::string& text = m_textCoins->text();
    int shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

void UI_MapHUD::ShowCoins(int coins) {
    if (m_textCoins) {
        m_textCoins->SetText(std::to_string(coins));
    }
}
