/*
 * Decides whether an ad can be shown and hands the caller's callback to a LocalAdScreen, which
 * reports the result later. Readiness depends on Initialize, the mode and the screen kept from the
 * last ad that played, not on the placement.
 */
#include "engine/services/LocalAdvertising.h"

#include "engine/core/Log.h"
#include "engine/services/LocalAdScreen.h"

namespace engine {

std::optional<LocalAdvertising::Mode> LocalAdvertising::ParseMode(std::string_view text) {
    if (text == "normal") {
        return Mode::Plays;
    }
    if (text == "fail") {
        return Mode::Fails;
    }
    if (text == "not-ready") {
        return Mode::NotReady;
    }
    return std::nullopt;
}

void LocalAdvertising::Initialize(std::string_view gameId, bool testMode) {
    m_gameId = gameId;
    m_testMode = testMode;
    m_initialized = true;
    Log::Info("Advertising initialized for game id '" + m_gameId + "'" + (testMode ? " in test mode" : ""));
}

bool LocalAdvertising::IsReady(std::string_view) const {
    return m_initialized && m_mode != Mode::NotReady && Showing() == nullptr;
}

// An ad asked for while none is ready fails, as a vendor's service does.
void LocalAdvertising::Show(std::string_view placement, Ended ended) {
    if (IsReady(placement) && m_mode == Mode::Plays) {
        m_screen = LocalAdScreen::Play(std::move(ended));
        return;
    }
    Log::Warning("The ad for '" + std::string(placement) + "' could not be shown");
    // Not kept in m_screen, so a request made during a running ad fails without losing track of
    // that ad.
    LocalAdScreen::Fail(std::move(ended));
}

LocalAdScreen* LocalAdvertising::Showing() const {
    // A screen already asked to go counts as gone, even while its object still exists.
    return m_screen && !m_screen->IsDestroyRequested() ? m_screen.Get() : nullptr;
}

}  // namespace engine
