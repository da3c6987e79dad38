#include "engine/services/LocalAdvertising.h"

#include "engine/core/Log.h"

namespace engine {

void LocalAdvertising::Initialize(std::string_view gameId, bool testMode) {
    m_gameId = gameId;
    m_initialized = true;
    Log::Info("Advertising initialized for game id '" + m_gameId + "'" + (testMode ? " in test mode" : ""));
}

}  // namespace engine
