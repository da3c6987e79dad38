#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;
class HttpTransfer;

// Drives every HttpRequest in flight on curl's multi interface, once per
// frame at the start of the frame (the input phase), without blocking: one
// poll of all sockets tells whether there is anything to do, curl then sends
// and reads only what the sockets allow, and it resolves names on a thread of
// its own. Everything else happens on the main thread: finished requests
// are handed back inside the poll, their callbacks are called there, and
// sequences awaiting them resume after Update of the same frame.
//
// Ownership: the client holds each transfer from its start until it
// finishes or is cancelled; the request that started it holds it as well.
// Requests still in flight when the engine goes end without a callback. One
// per engine, in the net slot; the engine owns it.
class HttpClient final : public EngineModule {
public:
    static HttpClient& Install(Engine& engine);
    // The installed module, or nullptr.
    static HttpClient* Current();

    HttpClient();
    ~HttpClient() override;

    void PollInput() override;

    size_t inFlightCount() const { return m_inFlight.size(); }

private:
    friend class HttpRequest;

    void Start(std::shared_ptr<HttpTransfer> transfer);
    void Cancel(HttpTransfer& transfer);

    void DropOrphans();
    bool HasWork() const;
    void Perform();
    void CollectFinished();
    void DeliverFinished();
    void Detach(HttpTransfer& transfer);

    void* m_multi;  // libcurl's CURLM, kept out of this header
    std::vector<std::shared_ptr<HttpTransfer>> m_inFlight;
    std::vector<std::shared_ptr<HttpTransfer>> m_finished;    // to be handed back this poll
    std::vector<std::shared_ptr<HttpTransfer>> m_delivering;  // reused while handing back
};

}  // namespace engine
