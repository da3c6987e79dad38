#pragma once

#include <curl/curl.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClient;

// One request on the wire: its curl handle, the bytes it sends and the answer
// as it arrives. Shared between the HttpRequest that waits for it and, while
// it is in flight, the HttpClient that drives it; curl touches it only from
// inside the client's poll, on the main thread.
class HttpTransfer {
public:
    // Copies what `request` describes; `owner` (may be null) and `onDone` are
    // the callback form's.
    HttpTransfer(const HttpRequest& request, Component* owner, HttpRequest::Completion onDone);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // The easy handle with every option set, or nullptr (with the transfer
    // already failed) when curl could not make one.
    CURL* handle() const { return m_handle; }

    bool finished() const { return m_finished; }
    const HttpResponse& response() const { return m_response; }

    // Whether the callback form's owner has gone, so nobody wants the answer.
    bool IsOrphaned() const { return m_hasOwner && !m_owner; }
    void Complete(CURLcode result);
    void Fail(std::string error);
    // Calls the completion, if any and its owner still lives.
    void Deliver();

    HttpClient* client = nullptr;  // set while the client drives it

private:
    void Configure(const HttpRequest& request);
    void ConfigureMethodAndBody();
    void ConfigureHeaders(const HttpRequest& request);
    std::string FailureText(CURLcode result) const;
    void ReportFailedCompletion(std::string_view what) const;
    static size_t AppendAnswer(char* data, size_t size, size_t count, void* self);

    CURL* m_handle = nullptr;
    curl_slist* m_headers = nullptr;
    std::string m_method;
    std::string m_url;
    std::string m_body;  // curl reads it in place while sending
    std::array<char, CURL_ERROR_SIZE> m_errorText{};
    bool m_tooLarge = false;
    bool m_finished = false;
    HttpResponse m_response;
    Ref<Component> m_owner;
    bool m_hasOwner = false;
    HttpRequest::Completion m_onDone;
};

}  // namespace engine
