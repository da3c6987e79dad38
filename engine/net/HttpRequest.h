#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Sequence.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class Component;
class HttpTransfer;

// One HTTP request: a method, a URL, a raw body, at most one header of our
// own and a timeout. Sent through the engine's HttpClient (the net slot's
// module; sending without one is a programming error, logged and thrown),
// which drives it once per frame without ever blocking the frame; the answer
// is read on the main thread. Only http and https URLs are fetched; https is checked against
// the system's certificate store.
//
// Awaited by a sequence, the request must outlive the wait (a local of the
// sequence does); destroying it while in flight cancels it, so a sequence
// that ends with its owner leaves nothing behind:
//
//     HttpRequest request = HttpRequest::Get(url);
//     co_await request.Send();
//     if (request.response().networkError) ...
//
// With a callback, the request is handed over and may be dropped at once:
//
//     HttpRequest::Post(url, body).Send(*this, [](const HttpResponse& answer) { ... });
class HttpRequest {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpRequest(std::string method, std::string url);
    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body);

    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest& operator=(HttpRequest&&) = delete;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    void SetBody(std::string body) { m_body = std::move(body); }
    // The one header the caller adds (curl writes Host, Accept and
    // Content-Length itself); setting it again replaces it.
    void SetHeader(std::string name, std::string value);
    // Whole seconds for the whole exchange; 0 waits as long as it takes.
    void SetTimeout(int seconds) { m_timeoutSeconds = seconds < 0 ? 0 : seconds; }

    // Starts the request (again, cancelling an unfinished earlier send);
    // co_await the result to resume once it has finished: answered, failed or
    // timed out.
    [[nodiscard]] WaitUntil Send() &;
    // Starts the request and calls `onDone` on the main thread when it has
    // finished, unless `owner` is destroyed first: then the request is
    // cancelled and nothing is called.
    void Send(Component& owner, Completion onDone) &&;

    // True once the last send has finished; its response is then complete.
    bool isDone() const;
    // The last send's response; empty until it is done.
    const HttpResponse& response() const;

    const std::string& method() const { return m_method; }
    const std::string& url() const { return m_url; }
    const std::string& body() const { return m_body; }
    const std::string& headerName() const { return m_headerName; }
    const std::string& headerValue() const { return m_headerValue; }
    int timeoutSeconds() const { return m_timeoutSeconds; }

private:
    std::shared_ptr<HttpTransfer> Start(Component* owner, Completion onDone) const;
    void CancelUnfinished();

    std::string m_method;
    std::string m_url;
    std::string m_body;
    std::string m_headerName;
    std::string m_headerValue;
    int m_timeoutSeconds = 0;
    std::shared_ptr<HttpTransfer> m_transfer;  // the last send, shared with the client while in flight
};

}  // namespace engine
