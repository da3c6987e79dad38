/*
 * Holds the description of a request and turns each send into a separate HttpTransfer that copies
 * it and is passed to the current HttpClient. An awaited send keeps the transfer in m_transfer, so
 * the request can report its result or cancel it; a send with a callback keeps nothing, so the
 * request may die while the client goes on.
 */
#include "engine/net/HttpRequest.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

namespace {

// A line break would let a header smuggle in further headers or a body.
bool IsSingleLine(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

HttpRequest::HttpRequest(std::string method, std::string url)
    : m_method(std::move(method)), m_url(std::move(url)) {}

HttpRequest HttpRequest::Get(std::string url) {
    return HttpRequest("GET", std::move(url));
}

HttpRequest HttpRequest::Post(std::string url, std::string body) {
    HttpRequest request("POST", std::move(url));
    request.SetBody(std::move(body));
    return request;
}

HttpRequest::HttpRequest(HttpRequest&& other) noexcept = default;

HttpRequest::~HttpRequest() {
    CancelUnfinished();
}

// The value is left out of the message: headers often carry credentials.
void HttpRequest::SetHeader(std::string name, std::string value) {
    if (name.empty() || name.find(':') != std::string::npos || !IsSingleLine(name) || !IsSingleLine(value)) {
        Log::Error("The HTTP header '" + name +
                   "' was not set: a header needs a name without a colon, and neither may hold a line break");
        return;
    }
    m_headerName = std::move(name);
    m_headerValue = std::move(value);
}

WaitUntil HttpRequest::Send() & {
    CancelUnfinished();
    m_transfer = Start(nullptr, nullptr);
    // The wait shares ownership of the transfer, so its check stays valid whatever becomes of
    // m_transfer. Cancelling does not mark a transfer finished, so a wait on a cancelled one is
    // never fulfilled.
    return WaitUntil([transfer = m_transfer] { return transfer->finished(); });
}

void HttpRequest::Send(Component& owner, Completion onDone) && {
    // The returned pointer is dropped on purpose: were it kept in m_transfer, the destructor would
    // cancel the send.
    Start(&owner, std::move(onDone));
}

bool HttpRequest::isDone() const {
    return m_transfer != nullptr && m_transfer->finished();
}

const HttpResponse& HttpRequest::response() const {
    // Static because a reference is returned, which must outlast the call.
    static const HttpResponse kNotDone;
    return isDone() ? m_transfer->response() : kNotDone;
}

std::shared_ptr<HttpTransfer> HttpRequest::Start(Component* owner, Completion onDone) const {
    HttpClient* client = HttpClient::Current();
    if (client == nullptr) {
        const std::string message =
            "No HTTP client is installed, so no request can be sent; install the standard modules "
            "(InstallStandardModules)";
        Log::Error(message);
        throw std::logic_error(message);
    }
    auto transfer = std::make_shared<HttpTransfer>(*this, owner, std::move(onDone));
    client->Start(transfer);
    return transfer;
}

void HttpRequest::CancelUnfinished() {
    // The client pointer is null once the client has let go, which its destructor also does, so a
    // request that outlives the client does not call into it.
    if (m_transfer != nullptr && !m_transfer->finished() && m_transfer->client != nullptr) {
        m_transfer->client->Cancel(*m_transfer);
    }
}

}  // namespace engine
