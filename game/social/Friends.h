#pragma once

#include <string>

#include "game/social/API.h"

namespace QuillSocial {

// The service's friends group: the players the local player follows.
class Friends {
public:
    static constexpr const char* group = "/friends";
    static constexpr const char* action_follow = "/friends/follow";
    static constexpr const char* action_get = "/friends/get";

    static void Status(SuccessCallback onSuccess, ErrorCallback onError);
    // {"uuid"}; the answer's "friends" lists objects of "nick" and "discriminator".
    static void Get(SuccessCallback onSuccess, ErrorCallback onError);
    // {"uuid", "requested_username"}, the username as nick#discriminator.
    static void Follow(const std::string& username, SuccessCallback onSuccess, ErrorCallback onError);
};

}  // namespace QuillSocial
