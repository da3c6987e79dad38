/*
 * Writes the coins paid for an ad into the text at start.
 */
#include "game/ui/Popup_AdCompleted.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/progress/ResourceManager.h"

void Popup_AdCompleted::Start() {
    if (m_coinAmount) {
        m_coinAmount->SetText(std::to_string(ResourceManager::CoinsForAd));
    }
}
