#include "game/social/API.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/social/ServiceAddress.h"
#include "game/social/Social.h"

namespace QuillSocial {

namespace {

std::optional<engine::Json> ParseAnswer(const std::string& text) {
    std::string problem;
    return engine::Json::Parse(text, problem);
}

// Whether a caller's callback ran through; what it threw is its own affair.
template <class Callback, class Result>
bool Completes(const Callback& callback, const Result& result) {
    try {
        callback(result);
        return true;
    } catch (...) {
        return false;
    }
}

// The last word to a request's error callback: there is nobody left to tell
// if it fails, so the failure is only logged.
void ReportLast(const ErrorCallback& onError, const Error& error) {
    if (onError && !Completes(onError, error)) {
        engine::Log::Error("The error callback of a Social API request failed while handling: " +
                           error.message);
    }
}

// An error status is passed on only with the service's own message; an
// answer without one reaches neither callback.
void ClassifyErrorStatus(const engine::HttpResponse& answer, const ErrorCallback& onError) {
    const Error::Code code = Error::CodeFromHTTPStatus(answer.statusCode);
    const std::optional<engine::Json> body = ParseAnswer(answer.text);
    if (!body) {
        ReportLast(onError, Error(API::kUnexpectedResponse, code));
        return;
    }
    const std::string message = (*body)["message"].AsString();
    if (message.empty() || !onError) {
        return;
    }
    if (!Completes(onError, Error(message, code))) {
        ReportLast(onError, Error(API::kUnexpectedResponse, code));
    }
}

// A failure inside the success callback is reported like an unreadable
// answer, to the same request's error callback.
void ClassifyAnswer(const engine::HttpResponse& answer, const SuccessCallback& onSuccess,
                    const ErrorCallback& onError) {
    std::optional<engine::Json> body = ParseAnswer(answer.text);
    const bool handled = body && (!onSuccess || Completes(onSuccess, Success(std::move(*body))));
    if (!handled) {
        ReportLast(onError, Error(API::kUnparsableResponse));
    }
}

void Classify(const engine::HttpResponse& answer, const SuccessCallback& onSuccess,
              const ErrorCallback& onError) {
    if (answer.httpError) {
        ClassifyErrorStatus(answer, onError);
    } else if (answer.networkError) {
        ReportLast(onError, Error(API::kUnreachable));
    } else {
        ClassifyAnswer(answer, onSuccess, onError);
    }
}

// The HTTP client has no text for an answer that is not an HTTP error, such
// as a 204, so the probe names the status itself.
std::string ProbeFailureText(const engine::HttpResponse& answer) {
    if (!answer.error.empty()) {
        return answer.error;
    }
    return "Status probe answered " + std::to_string(answer.statusCode);
}

// Only a 200 is a success (empty); anything else is an Error with the HTTP
// client's text for it.
void ClassifyProbe(const engine::HttpResponse& answer, const SuccessCallback& onSuccess,
                   const ErrorCallback& onError) {
    if (answer.statusCode == 200) {
        if (onSuccess) {
            onSuccess(Success());
        }
    } else if (onError) {
        onError(Error(ProbeFailureText(answer)));
    }
}

// Requests live on the client that survives scene changes; a game without
// one is offline.
void StartOnSocial(engine::HttpRequest request, engine::HttpRequest::Completion completion,
                   const ErrorCallback& onError) {
    Social* social = Social::Instance();
    if (social == nullptr) {
        ReportLast(onError, Error(API::kUnreachable));
        return;
    }
    social->StartSequence(social->Exchange(std::move(request), std::move(completion)));
}

}  // namespace

const std::string& API::apiUrl() {
    return ServiceAddress::Current();
}

void API::Query(std::string action, std::string payload, SuccessCallback onSuccess, ErrorCallback onError) {
    engine::HttpRequest request = engine::HttpRequest::Post(apiUrl() + action, std::move(payload));
    request.SetHeader("Content-Type", "application/json");
    request.SetTimeout(timeout);
    auto classify = [onSuccess = std::move(onSuccess), onError](const engine::HttpResponse& answer) {
        Classify(answer, onSuccess, onError);
    };
    StartOnSocial(std::move(request), std::move(classify), onError);
}

void API::Probe(std::string endpoint, SuccessCallback onSuccess, ErrorCallback onError) {
    engine::HttpRequest request = engine::HttpRequest::Get(apiUrl() + endpoint + "/status");
    request.SetTimeout(timeout);
    auto classify = [onSuccess = std::move(onSuccess), onError](const engine::HttpResponse& answer) {
        ClassifyProbe(answer, onSuccess, onError);
    };
    StartOnSocial(std::move(request), std::move(classify), onError);
}

}  // namespace QuillSocial
