#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/services/AnalyticsService.h"

namespace engine {

// The analytics service of desktop builds: every event is logged and
// appended to kFileName in the data folder as one JSON line,
//
//   {"seq":3,"name":"LevelEnd","parameters":{"ID":"Level_2","Time":38.78}}
//
// in the order sent. `seq` counts on from the lines already in the file, so
// it orders the events of every run of the installation without a clock. A
// float is written in its shortest form, which reads back as the same float.
// Without a data folder the events are only logged.
class LocalAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void CustomEvent(std::string_view name, const Parameters& parameters) override;

private:
    // The sequence number of the next event in `file`.
    int64_t NextSequence(const std::filesystem::path& file);

    std::filesystem::path m_file;  // the file m_next counts for
    int64_t m_next = 1;
};

}  // namespace engine
