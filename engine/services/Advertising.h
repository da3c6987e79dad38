#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The platform's advertising service. The running implementation is local
// (nothing is downloaded); a phone build plugs in its vendor's service here.
class Advertising {
public:
    // How a shown ad ended.
    enum class Result { Failed = 0, Skipped = 1, Finished = 2 };
    using Ended = std::function<void(Result)>;

    virtual ~Advertising() = default;

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether an ad of `placement` can be shown now.
    virtual bool IsReady(std::string_view placement) const = 0;
    // Shows an ad of `placement`; `ended` runs once, on the main thread in a
    // later frame, with how it ended (Failed when none could be shown).
    virtual void Show(std::string_view placement, Ended ended) = 0;

    // The implementation in use; the local one unless another was installed.
    static Advertising& Current();
    // Installs `service` (nullptr: back to the local one). The caller keeps it alive.
    static void Use(Advertising* service);
};

}  // namespace engine
