#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "server/ServiceConfig.h"

namespace {

const size_t kBodyBytes = social::ServiceConfig{}.maxBodyBytes;

// An array of `element(i)` texts, as many as fit in kBodyBytes.
std::string FilledArray(const std::function<std::string(size_t)>& element) {
    std::string text = "[";
    for (size_t i = 0;; ++i) {
        std::string next = element(i);
        if (text.size() + next.size() + 2 > kBodyBytes) {
            break;
        }
        text += i == 0 ? "" : ",";
        text += next;
    }
    return text + "]";
}

// One object of distinct short keys.
std::string ManyKeys() {
    std::string text =
        FilledArray([](size_t i) { return std::string("\"").append(std::to_string(i)).append("\":0"); });
    text.front() = '{';
    text.back() = '}';
    return text;
}

// Arrays nested as deep as the reader allows, one after another.
std::string DeepArrays() {
    const int depth = engine::Json::kMaxDepth - 1;
    const std::string nested = std::string(depth, '[') + "0" + std::string(depth, ']');
    return FilledArray([&](size_t) { return nested; });
}

// Strings of 4 KiB with an escaped quote every 64 characters.
std::string LongStrings() {
    const std::string piece = std::string("\\\"").append(62, 'a');
    std::string text;
    while (text.size() < 4096) {
        text += piece;
    }
    return FilledArray([&](size_t) { return std::string("\"").append(text).append("\""); });
}

std::string SmallNumbers() {
    return FilledArray([](size_t i) { return std::to_string(i % 10); });
}

// Frames as the game records a ghost: a time and three vectors.
std::string GhostFrames() {
    return FilledArray([](size_t i) {
        const std::string t = std::to_string(static_cast<double>(i) / 10.0);
        const std::string vector = "{\"x\":12.345678,\"y\":-0.25,\"z\":1234.5}";
        return std::string("{\"t\":").append(t).append(",\"p\":" + vector + ",\"br\":" + vector +
                                                       ",\"pr\":" + vector + "}");
    });
}

// Parses a body of about 1 MiB of one shape, under the service's limits (as
// a service thread would, which may refuse it part way) or under the
// reader's defaults, the game's, where every shape is read whole.
void BM_Parse1MiB(benchmark::State& state, const std::function<std::string()>& make, bool serviceLimits) {
    const std::string text = make();
    const engine::Json::Limits limits =
        serviceLimits ? social::ServiceConfig{}.JsonLimits() : engine::Json::Limits{};
    std::string error;
    bool whole = false;
    for (auto _ : state) {
        std::optional<engine::Json> parsed = engine::Json::Parse(text, limits, error);
        whole = parsed.has_value();
        benchmark::DoNotOptimize(parsed);
    }
    if (!whole && !serviceLimits) {
        state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["read_whole"] = whole ? 1.0 : 0.0;
}
BENCHMARK_CAPTURE(BM_Parse1MiB, ManyKeys / service, ManyKeys, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, DeepArrays / service, DeepArrays, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, LongStrings / service, LongStrings, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, SmallNumbers / service, SmallNumbers, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, GhostFrames / service, GhostFrames, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, ManyKeys / game, ManyKeys, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, DeepArrays / game, DeepArrays, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, LongStrings / game, LongStrings, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, SmallNumbers / game, SmallNumbers, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, GhostFrames / game, GhostFrames, false)->Unit(benchmark::kMillisecond);

}  // namespace
