#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/StandardModules.h"
#include "tests/support/TestService.h"

namespace {

constexpr int kInFlight = 32;
constexpr float kFrame = 1.0f / 60.0f;

class Caller : public engine::Behaviour {};

// Frames run back to back while 32 requests are always in flight: every
// answer handed back starts the next request. The rate is answers per second
// of real time; the time per iteration is one frame's, polling included.
void BM_RequestsWith32InFlight(benchmark::State& state) {
    testsupport::TestService service;
    const std::string url = service.url() + "/reply/200/json";
    int64_t answered = 0;
    {
        engine::Engine engine;
        engine::InstallStandardModules(engine);
        Caller& caller = engine::GameObject::Create("caller").AddComponent<Caller>();
        std::function<void()> sendOne = [&] {
            engine::HttpRequest::Post(url, R"({"uuid":"","level":"Level_3"})")
                .Send(caller, [&](const engine::HttpResponse& answer) {
                    if (answer.statusCode != 200) {
                        state.SkipWithError(("a request failed: " + answer.error).c_str());
                    }
                    ++answered;
                    sendOne();
                });
        };
        for (int i = 0; i < kInFlight; ++i) {
            sendOne();
        }
        for (auto _ : state) {
            engine.RunFrame(kFrame);
        }
    }
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RequestsWith32InFlight)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// An empty frame, with no request and with 32 requests waiting for answers
// that do not come: the cost of polling idle connections.
void BM_FrameWhileRequestsWait(benchmark::State& state) {
    const auto waiting = static_cast<int>(state.range(0));
    testsupport::TestService service;
    {
        engine::Engine engine;
        engine::InstallStandardModules(engine);
        Caller& caller = engine::GameObject::Create("caller").AddComponent<Caller>();
        for (int i = 0; i < waiting; ++i) {
            engine::HttpRequest::Get(service.url() + "/hang").Send(caller, [](const engine::HttpResponse&) {
            });
        }
        engine.RunFrame(kFrame);
        for (auto _ : state) {
            engine.RunFrame(kFrame);
        }
        if (waiting > 0 && engine::HttpClient::Current()->inFlightCount() != static_cast<size_t>(waiting)) {
            state.SkipWithError("requests ended while they should have been waiting");
        }
    }
}
BENCHMARK(BM_FrameWhileRequestsWait)->Arg(0)->Arg(kInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
