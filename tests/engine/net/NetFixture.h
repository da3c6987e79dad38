#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestService.h"

namespace testsupport {

// Holds the service for NetFixture: as the first base it is made before the
// engine and goes after it, so curl has closed its connections by the time
// the service waits for them.
struct ServiceHolder {
    TestService service;
};

// A fixture (`Base`: EngineFixture or one built on it) with a loopback
// service. Answers take real time, so frames are stepped with short real
// pauses until what the test waits for has happened.
template <class Base>
class WithService : protected ServiceHolder, public Base {
protected:
    // Steps frames until `done` holds, at most `seconds` of real time; true
    // when it held.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 3.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            this->Frames(1);
        }
        return true;
    }

    // Steps frames until no request is in flight any more; sequences that
    // awaited them have resumed in the same frame.
    bool FramesUntilSettled(double seconds = 3.0) {
        return FramesUntil([] { return InFlight() == 0; }, seconds);
    }

    static size_t InFlight() {
        const engine::HttpClient* client = engine::HttpClient::Current();
        return client == nullptr ? 0 : client->inFlightCount();
    }
};

// A running engine and a loopback service.
using NetFixture = WithService<EngineFixture>;

}  // namespace testsupport
