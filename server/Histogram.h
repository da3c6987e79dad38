#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace social {

// A Prometheus histogram: counts of observations at or below each bound, their
// sum and count. Observing is lock-free and safe from any thread.
class Histogram {
public:
    // `bounds` in increasing order; +Inf is implied.
    explicit Histogram(std::vector<double> bounds);

    void Observe(double value);

    // The _bucket, _sum and _count lines of `name`, with `labels` (such as
    // path="/x", or empty) on each.
    void Write(std::string& out, std::string_view name, std::string_view labels) const;

private:
    const std::vector<double> m_bounds;
    std::unique_ptr<std::atomic<uint64_t>[]> m_counts;  // one per bound, then +Inf; not cumulative
    std::atomic<double> m_sum{0.0};
};

}  // namespace social
