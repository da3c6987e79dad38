/*
 * Logs and records each address before deciding whether to pass it to the platform, so the record
 * is complete even when there is no platform to open it.
 */
#include "engine/services/LocalOutsideLinks.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

void LocalOutsideLinks::OpenWebAddress(const std::string& address) {
    Log::Info("Opening the link " + address);
    m_opened.push_back(address);
    if (!m_handsToPlatform) {
        return;
    }
    Platform* platform = Platform::Current();
    if (platform == nullptr) {
        Log::Warning("No platform to open " + address + " with");
        return;
    }
    platform->OpenURL(address);
}

}  // namespace engine
