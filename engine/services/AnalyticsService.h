#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The analytics service: named custom events with a small dictionary of
// parameters, fire and forget. The running implementation is local
// (LocalAnalytics); a phone build plugs in its vendor's service here.
class AnalyticsService {
public:
    using Value = std::variant<std::string, float, int, bool>;
    using Parameters = std::map<std::string, Value>;

    virtual ~AnalyticsService() = default;

    virtual void CustomEvent(std::string_view name, const Parameters& parameters) = 0;

    // The implementation in use; the local one unless another was installed.
    static AnalyticsService& Current();
    // Installs `service` (nullptr: back to the local one). The caller keeps it alive.
    static void Use(AnalyticsService* service);
};

}  // namespace engine
