#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/services/Advertising.h"

namespace engine {

class LocalAdScreen;

// The advertising service of desktop builds: a house ad that the game shows
// itself, over everything (LocalAdScreen), one at a time, for any placement.
// Its mode makes every ad play, fail, or never be ready, so that each way an
// ad can go can be seen and tested. Not ready before Initialize.
class LocalAdvertising : public Advertising {
public:
    enum class Mode {
        Plays,     // the ad runs its countdown: Finished, or Skipped when closed early
        Fails,     // an ad is ready, but showing it fails
        NotReady,  // no ad is ever ready
    };

    explicit LocalAdvertising(Mode mode = Mode::Plays) : m_mode(mode) {}

    // "normal", "fail" or "not-ready"; nullopt for anything else.
    static std::optional<Mode> ParseMode(std::string_view text);

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return m_initialized; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, Ended ended) override;

    Mode mode() const { return m_mode; }
    const std::string& gameId() const { return m_gameId; }
    bool testMode() const { return m_testMode; }
    // The ad on the screen, or nullptr.
    LocalAdScreen* Showing() const;

private:
    Mode m_mode;
    bool m_initialized = false;
    bool m_testMode = false;
    std::string m_gameId;
    Ref<LocalAdScreen> m_screen;
};

}  // namespace engine
