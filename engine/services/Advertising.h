#pragma once

#include <string>
#include <string_view>

namespace engine {

// The platform's advertising service. The running implementation is local
// (nothing is downloaded); a phone build plugs in its vendor's service here.
class Advertising {
public:
    virtual ~Advertising() = default;

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;

    // The implementation in use; the local one unless another was installed.
    static Advertising& Current();
    // Installs `service` (nullptr: back to the local one). The caller keeps it alive.
    static void Use(Advertising* service);
};

}  // namespace engine
