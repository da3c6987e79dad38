#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace {

// The service's largest request body.
constexpr size_t kBodyBytes = 1 << 20;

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
    std::string text = FilledArray([](size_t i) { return "\"" + std::to_string(i) + "\":0"; });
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
    std::string piece = "\\\"" + std::string(62, 'a');
    std::string text;
    while (text.size() < 4096) {
        text += piece;
    }
    return FilledArray([&](size_t) { return "\"" + text + "\""; });
}

std::string SmallNumbers() {
    return FilledArray([](size_t i) { return std::to_string(i % 10); });
}

// Frames as the game records a ghost: a time and three vectors.
std::string GhostFrames() {
    return FilledArray([](size_t i) {
        const std::string t = std::to_string(static_cast<double>(i) / 10.0);
        const std::string vector = "{\"x\":12.345678,\"y\":-0.25,\"z\":1234.5}";
        return "{\"t\":" + t + ",\"p\":" + vector + ",\"br\":" + vector + ",\"pr\":" + vector + "}";
    });
}

// Parses a body of about 1 MiB of one shape with the reader's default limits,
// the largest work a body can ask of it (the service's own limits only stop
// it earlier).
void BM_Parse1MiB(benchmark::State& state, const std::function<std::string()>& make) {
    const std::string text = make();
    std::string error;
    for (auto _ : state) {
        std::optional<engine::Json> parsed = engine::Json::Parse(text, error);
        if (!parsed) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK_CAPTURE(BM_Parse1MiB, ManyKeys, ManyKeys)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, DeepArrays, DeepArrays)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, LongStrings, LongStrings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, SmallNumbers, SmallNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse1MiB, GhostFrames, GhostFrames)->Unit(benchmark::kMillisecond);

}  // namespace
