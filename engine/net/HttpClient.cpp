#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

namespace {

HttpClient* s_current = nullptr;

// curl's process-wide set-up, done once before its first handle.
void InitialiseCurlOnce() {
    static const bool initialised = [] {
        const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (result != CURLE_OK) {
            Log::Error(std::string("The HTTP library could not start: ") + curl_easy_strerror(result));
        }
        return result == CURLE_OK;
    }();
    (void)initialised;
}

}  // namespace

HttpClient& HttpClient::Install(Engine& engine) {
    return engine.InstallModule<HttpClient>(&EngineModules::net);
}

HttpClient* HttpClient::Current() {
    return s_current;
}

HttpClient::HttpClient() {
    InitialiseCurlOnce();
    m_multi = curl_multi_init();
    s_current = this;
}

HttpClient::~HttpClient() {
    for (const std::shared_ptr<HttpTransfer>& transfer : m_inFlight) {
        Detach(*transfer);
    }
    if (m_multi != nullptr) {
        curl_multi_cleanup(m_multi);
    }
    if (s_current == this) {
        s_current = nullptr;
    }
}

void HttpClient::PollInput() {
    if (m_inFlight.empty() && m_finished.empty()) {
        return;
    }
    DropOrphans();
    if (!m_inFlight.empty() && HasWork()) {
        Perform();
        CollectFinished();
    }
    DeliverFinished();
}

// One poll of every socket at once tells whether curl has anything to do;
// letting curl look at each transfer in turn costs far more while they all
// wait for answers.
bool HttpClient::HasWork() const {
    int ready = 0;
    long untilTimerMs = -1;
    curl_multi_wait(m_multi, nullptr, 0, 0, &ready);
    curl_multi_timeout(m_multi, &untilTimerMs);
    return ready > 0 || untilTimerMs == 0;
}

void HttpClient::Perform() {
    int running = 0;
    const CURLMcode result = curl_multi_perform(m_multi, &running);
    if (result != CURLM_OK) {
        Log::Error(std::string("The HTTP client could not drive its requests: ") +
                   curl_multi_strerror(result));
    }
}

// A transfer that cannot even start is finished at once and handed back at
// the next poll, like any other failure.
void HttpClient::Start(std::shared_ptr<HttpTransfer> transfer) {
    if (!transfer->finished() &&
        (m_multi == nullptr || curl_multi_add_handle(m_multi, transfer->handle()) != CURLM_OK)) {
        transfer->Fail("Could not start an HTTP request: the HTTP library refused it");
    }
    if (transfer->finished()) {
        m_finished.push_back(std::move(transfer));
        return;
    }
    transfer->client = this;
    m_inFlight.push_back(std::move(transfer));
}

void HttpClient::Cancel(HttpTransfer& transfer) {
    Detach(transfer);
    std::erase_if(m_inFlight,
                  [&](const std::shared_ptr<HttpTransfer>& held) { return held.get() == &transfer; });
}

// Nobody waits for the answer of a callback whose owner has gone; its
// connection is freed at once instead of at its timeout.
void HttpClient::DropOrphans() {
    std::erase_if(m_inFlight, [this](const std::shared_ptr<HttpTransfer>& transfer) {
        if (!transfer->IsOrphaned()) {
            return false;
        }
        Detach(*transfer);
        return true;
    });
}

void HttpClient::CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto found = std::find_if(m_inFlight.begin(), m_inFlight.end(), [&](const auto& transfer) {
            return transfer->handle() == message->easy_handle;
        });
        if (found == m_inFlight.end()) {
            continue;
        }
        (*found)->Complete(message->data.result);
        Detach(**found);
        m_finished.push_back(std::move(*found));
        m_inFlight.erase(found);
    }
}

// Callbacks may start new requests; those are handed back at a later poll.
void HttpClient::DeliverFinished() {
    m_delivering.swap(m_finished);
    for (const std::shared_ptr<HttpTransfer>& transfer : m_delivering) {
        transfer->Deliver();
    }
    m_delivering.clear();
}

void HttpClient::Detach(HttpTransfer& transfer) {
    curl_multi_remove_handle(m_multi, transfer.handle());
    transfer.client = nullptr;
}

}  // namespace engine
