#pragma once

#include <string>

#include "engine/json/Json.h"
#include "game/social/API.h"

namespace QuillSocial {

// The service's ghost group: the local player's best run of a level, and any
// player's by username.
class Ghost {
public:
    static constexpr const char* group = "/ghost";
    static constexpr const char* action_set = "/ghost/put";
    static constexpr const char* action_get = "/ghost/get";

    static void Status(SuccessCallback onSuccess, ErrorCallback onError);
    // {"uuid", "level", "data"}, the ghost JSON nested as an object.
    static void Put(const std::string& level, engine::Json data, SuccessCallback onSuccess,
                    ErrorCallback onError);
    // The local player's own ghost: {"uuid", "level"}; the answer's "data".
    static void Get(const std::string& level, SuccessCallback onSuccess, ErrorCallback onError);
    // Any player's ghost: {"username", "level"}; the answer's "data" is a ghost JSON.
    static void Get(const std::string& level, const std::string& username, SuccessCallback onSuccess,
                    ErrorCallback onError);
};

}  // namespace QuillSocial
