#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/LocalAnalytics.h"

namespace testsupport {

// The events the local analytics service appended in `dataDir`, one parsed
// object each, in the file's order.
inline std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / engine::LocalAnalytics::kFileName);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// The names of those events, in order.
inline std::vector<std::string> AnalyticsNames(const std::filesystem::path& dataDir) {
    std::vector<std::string> names;
    for (const nlohmann::json& event : AnalyticsEvents(dataDir)) {
        names.push_back(event["name"].get<std::string>());
    }
    return names;
}

}  // namespace testsupport
