#pragma once

#include <string>

#include "engine/services/Advertising.h"

namespace engine {

// The advertising service of desktop builds: house ads shown by the game
// itself.
class LocalAdvertising : public Advertising {
public:
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return m_initialized; }
    const std::string& gameId() const { return m_gameId; }

private:
    bool m_initialized = false;
    std::string m_gameId;
};

}  // namespace engine
