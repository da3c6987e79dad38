#include "engine/net/HttpTransfer.h"

#include <strings.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

HttpTransfer::HttpTransfer(const HttpRequest& request, Component* owner, HttpRequest::Completion onDone)
    : m_method(request.method()),
      m_url(request.url()),
      m_body(request.body()),
      m_owner(owner),
      m_hasOwner(owner != nullptr),
      m_onDone(std::move(onDone)) {
    m_handle = curl_easy_init();
    if (m_handle == nullptr) {
        Fail("Could not start an HTTP request: the HTTP library had no handle to give");
        return;
    }
    Configure(request);
}

HttpTransfer::~HttpTransfer() {
    if (m_handle != nullptr) {
        curl_easy_cleanup(m_handle);
    }
    curl_slist_free_all(m_headers);
}

void HttpTransfer::Configure(const HttpRequest& request) {
    curl_easy_setopt(m_handle, CURLOPT_URL, m_url.c_str());
    // A configured address must not reach files or other protocols.
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // The resolver runs on curl's own thread; no alarm signals are wanted.
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds()));
    curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_errorText.data());
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::AppendAnswer);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
    ConfigureMethodAndBody();
    ConfigureHeaders(request);
}

void HttpTransfer::ConfigureMethodAndBody() {
    if (m_method == "GET") {
        curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L);
        return;
    }
    curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
    curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, m_body.data());
    if (m_method != "POST") {
        curl_easy_setopt(m_handle, CURLOPT_CUSTOMREQUEST, m_method.c_str());
    }
}

// "Name:" with nothing after it keeps curl from sending a header it would
// otherwise add on its own.
void HttpTransfer::ConfigureHeaders(const HttpRequest& request) {
    // Without this curl asks for permission before a large body and waits up
    // to a second for a service that does not answer such questions.
    m_headers = curl_slist_append(m_headers, "Expect:");
    // A raw body claims no type unless the caller names one; curl would
    // call it a form.
    if (strcasecmp(request.headerName().c_str(), "Content-Type") != 0) {
        m_headers = curl_slist_append(m_headers, "Content-Type:");
    }
    if (!request.headerName().empty()) {
        m_headers =
            curl_slist_append(m_headers, (request.headerName() + ": " + request.headerValue()).c_str());
    }
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headers);
}

void HttpTransfer::Complete(CURLcode result) {
    if (result != CURLE_OK) {
        Fail(FailureText(result));
        return;
    }
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    m_response.statusCode = status;
    m_response.httpError = status >= 400;
    if (m_response.httpError) {
        m_response.error = "HTTP error " + std::to_string(status);
    }
    m_finished = true;
}

// A transfer that broke off has no answer, even if a status line had come.
void HttpTransfer::Fail(std::string error) {
    m_response = HttpResponse{};
    m_response.networkError = true;
    m_response.error = std::move(error);
    m_finished = true;
}

void HttpTransfer::Deliver() {
    if (!m_onDone || IsOrphaned()) {
        return;
    }
    try {
        m_onDone(m_response);
    } catch (const std::exception& failure) {
        ReportFailedCompletion(failure.what());
    } catch (...) {
        ReportFailedCompletion("unknown exception");
    }
}

// Like a component's callback, a failing completion is logged and the frame goes on.
void HttpTransfer::ReportFailedCompletion(std::string_view what) const {
    const Component* owner = m_owner.Get();
    const std::string who =
        owner != nullptr ? "'" + owner->name() + "' (" + TypeName(*owner) + ")" : "a destroyed object";
    Log::Error("Exception in an HTTP completion of " + who + ": " + std::string(what));
}

std::string HttpTransfer::FailureText(CURLcode result) const {
    if (m_tooLarge) {
        return "The answer was larger than " + std::to_string(HttpResponse::kMaxTextBytes / (1024u * 1024u)) +
               " MB";
    }
    if (m_errorText[0] != '\0') {
        return m_errorText.data();
    }
    return curl_easy_strerror(result);
}

size_t HttpTransfer::AppendAnswer(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    if (transfer.m_response.text.size() + bytes > HttpResponse::kMaxTextBytes) {
        transfer.m_tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.m_response.text.append(data, bytes);
    return bytes;
}

}  // namespace engine
