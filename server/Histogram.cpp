/*
 * Puts each observation into exactly one bucket and adds the buckets up only when writing, as the
 * Prometheus text format wants running totals. Observing therefore costs two relaxed atomic
 * additions, however many bounds there are.
 */
#include "server/Histogram.h"

#include <algorithm>
#include <cstdio>

namespace social {

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

std::string Joined(std::string_view labels, std::string_view more) {
    std::string all(labels);
    if (!all.empty() && !more.empty()) {
        all += ',';
    }
    all += more;
    // With path="/x" and le="5" this gives {path="/x",le="5"}; with both empty the braces are left
    // out as well.
    return all.empty() ? std::string() : "{" + all + "}";
}

}  // namespace

Histogram::Histogram(std::vector<double> bounds)
    : m_bounds(std::move(bounds)), m_counts(std::make_unique<std::atomic<uint64_t>[]>(m_bounds.size() + 1)) {}

void Histogram::Observe(double value) {
    // The first bound not below the value: with bounds 1 and 5, the value 5 goes to bucket 1 and 7
    // to bucket 2, the +Inf one.
    const size_t bucket =
        static_cast<size_t>(std::lower_bound(m_bounds.begin(), m_bounds.end(), value) - m_bounds.begin());
    m_counts[bucket].fetch_add(1, std::memory_order_relaxed);
    m_sum.fetch_add(value, std::memory_order_relaxed);
}

void Histogram::Write(std::string& out, std::string_view name, std::string_view labels) const {
    uint64_t cumulative = 0;
    for (size_t i = 0; i <= m_bounds.size(); ++i) {
        cumulative += m_counts[i].load(std::memory_order_relaxed);
        const std::string bound = i < m_bounds.size() ? Number(m_bounds[i]) : "+Inf";
        out.append(name).append("_bucket").append(Joined(labels, "le=\"" + bound + "\""));
        out.append(" ").append(std::to_string(cumulative)).append("\n");
    }
    out.append(name).append("_sum").append(Joined(labels, "")).append(" ");
    out.append(Number(m_sum.load(std::memory_order_relaxed))).append("\n");
    out.append(name).append("_count").append(Joined(labels, "")).append(" ");
    // The loop's total rather than a counter of its own, so it equals the +Inf bucket even while
    // other threads observe.
    out.append(std::to_string(cumulative)).append("\n");
}

}  // namespace social
