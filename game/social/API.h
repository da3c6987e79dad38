#pragma once

#include <functional>
#include <string>

#include "game/social/Error.h"
#include "game/social/Success.h"

namespace QuillSocial {

// Either may be empty: an empty error callback drops errors silently.
using SuccessCallback = std::function<void(const Success&)>;
using ErrorCallback = std::function<void(const Error&)>;

// All traffic with the social service. An action POSTs one JSON document to
// the service's address plus the action's path and turns the answer into
// exactly one Success or Error for the caller (or, for an error answer
// without a message, into nothing); a status probe GETs a group's path plus
// "/status". Requests run as sequences on the surviving Social component,
// resume on the main thread and call back there; nothing is queued, retried
// or cancelled. Without a Social component nothing is sent and the error
// callback is told kUnreachable at once.
//
// Request bodies carry the player's uuid, their credential, so neither a
// body nor an answer is ever written to the log.
class API {
public:
    static constexpr int timeout = 5;  // seconds the HTTP client waits for an answer

    static constexpr const char* kUnreachable = "Social API unreachable";
    static constexpr const char* kUnexpectedResponse = "Unexpected response from Social API";
    static constexpr const char* kUnparsableResponse = "Could not parse response JSON from Social API";

    // The service's base address (an http or https origin, no trailing
    // slash); every path is appended to it unchanged.
    static const std::string& apiUrl();

    // Starts the action `action` ("/user/new") with the JSON text `payload`
    // on the Social component, and returns at once.
    static void Query(std::string action, std::string payload, SuccessCallback onSuccess,
                      ErrorCallback onError);
    // Starts the status probe of the group `endpoint` ("/user") on the Social
    // component, and returns at once.
    static void Probe(std::string endpoint, SuccessCallback onSuccess, ErrorCallback onError);
};

}  // namespace QuillSocial
