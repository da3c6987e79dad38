#pragma once

#include <httplib.h>

#include <string>

#include "engine/json/Json.h"

namespace servertest {

// The answer of POSTing `body` on `client`'s connection when it is a 200 of
// JSON; null otherwise (no answer, another status, or not JSON).
inline engine::Json PostJson(httplib::Client& client, const std::string& path, const engine::Json& body) {
    const httplib::Result result = client.Post(path.c_str(), body.Dump(), "application/json");
    std::string error;
    return result && result->status == 200 ? engine::Json::Parse(result->body, error).value_or(engine::Json())
                                           : engine::Json();
}

}  // namespace servertest
