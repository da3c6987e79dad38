/*
 * Collects counts and timings while requests are served and renders them as one text page on
 * demand. A path is reduced to its index in m_paths, which selects a latency histogram and, paired
 * with the status, a request count. The request map grows as new pairs appear and so needs a
 * mutex, while the plain totals are atomics. Text reads these one after another, so under load the
 * numbers on a page may come from slightly different moments.
 */
#include "server/ServiceMetrics.h"

#include <algorithm>

namespace social {

namespace {

// Seconds: from well under a millisecond to the game's 5-second timeout.
const std::vector<double> kLatencyBounds = {0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                            0.05,    0.1,    0.25,  0.5,    1.0,   2.5,  5.0};
// Numbers of writes, not seconds; each bound doubles the one before.
const std::vector<double> kCommitBounds = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};

// Kept apart from Sample because a metric's HELP and TYPE lines come once, before all its samples,
// however many label sets follow.
void Family(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out.append("# HELP ").append(name).append(" ").append(help).append("\n");
    out.append("# TYPE ").append(name).append(" ").append(type).append("\n");
}

void Sample(std::string& out, std::string_view name, std::string_view labels, uint64_t value) {
    out.append(name);
    if (!labels.empty()) {
        out.append("{").append(labels).append("}");
    }
    out.append(" ").append(std::to_string(value)).append("\n");
}

// The path goes in unescaped, so the paths given to the constructor must hold no quote, backslash
// or newline.
std::string PathLabel(const std::string& path) {
    return "path=\"" + path + "\"";
}

}  // namespace

ServiceMetrics::ServiceMetrics(std::vector<std::string> paths)
    : m_paths(std::move(paths)), m_commitChanges(kCommitBounds) {
    // "other" must stay last, as PathIndex relies on it, and must be added before the loop so that
    // it gets a histogram too. Neither vector changes after construction, which lets CountRequest
    // read them without a lock.
    m_paths.emplace_back("other");
    for (size_t i = 0; i < m_paths.size(); ++i) {
        m_latency.push_back(std::make_unique<Histogram>(kLatencyBounds));
    }
}

void ServiceMetrics::CountRequest(std::string_view path, int status, double seconds) {
    const size_t index = PathIndex(path);
    m_latency[index]->Observe(seconds);
    std::lock_guard lock(m_requestsMutex);
    // The first request with a given path and status creates its entry at zero; pairs not yet seen
    // are missing from the page.
    ++m_requests[{index, status}];
}

void ServiceMetrics::CountRateLimited(Limit limit) {
    (limit == Limit::Address ? m_limitedByAddress : m_limitedByPlayer)
        .fetch_add(1, std::memory_order_relaxed);
}

std::string ServiceMetrics::Text(bool ready) const {
    std::string out;
    Family(out, "kayak_social_ready", "gauge", "1 once the service serves the game, 0 while it loads.");
    Sample(out, "kayak_social_ready", "", ready ? 1 : 0);
    Family(out, "kayak_social_requests_total", "counter", "Requests answered, by path and status.");
    {
        std::lock_guard lock(m_requestsMutex);
        // The map is sorted by path index, then status, so samples keep a stable order between
        // calls.
        for (const auto& [key, count] : m_requests) {
            Sample(out, "kayak_social_requests_total",
                   PathLabel(m_paths[key.first]) + ",status=\"" + std::to_string(key.second) + "\"", count);
        }
    }
    Family(out, "kayak_social_request_seconds", "histogram", "Time from routing to the answer, by path.");
    for (size_t i = 0; i < m_paths.size(); ++i) {
        m_latency[i]->Write(out, "kayak_social_request_seconds", PathLabel(m_paths[i]));
    }
    Family(out, "kayak_social_commit_changes", "histogram", "Writes carried by each committed transaction.");
    m_commitChanges.Write(out, "kayak_social_commit_changes", "");
    Family(out, "kayak_social_rate_limited_total", "counter", "Requests refused by a rate limit, by limit.");
    Sample(out, "kayak_social_rate_limited_total", "by=\"address\"", m_limitedByAddress.load());
    Sample(out, "kayak_social_rate_limited_total", "by=\"player\"", m_limitedByPlayer.load());
    Family(out, "kayak_social_database_errors_total", "counter", "Requests that failed on the database.");
    Sample(out, "kayak_social_database_errors_total", "", m_databaseErrors.load());
    Family(out, "kayak_social_redis_errors_total", "counter", "Requests that failed on Redis.");
    Sample(out, "kayak_social_redis_errors_total", "", m_redisErrors.load());
    return out;
}

size_t ServiceMetrics::PathIndex(std::string_view path) const {
    // The search stops before "other", and a failed search returns that end position, which is the
    // index of "other". With nine served paths, an unknown one yields 9.
    const auto found = std::find(m_paths.begin(), m_paths.end() - 1, path);
    return static_cast<size_t>(found - m_paths.begin());
}

}  // namespace social
