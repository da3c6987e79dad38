#pragma once

#include <string>

#include "game/social/API.h"

namespace QuillSocial {

// The service's user group: creating the local player's user and changing
// its nick. A successful answer is stored as the local identity (PlayerData)
// before the caller's success callback runs, so the caller already sees it;
// a failed one stores nothing.
class Player {
public:
    static constexpr const char* group = "/user";
    static constexpr const char* action_new = "/user/new";
    static constexpr const char* action_modify = "/user/modify";

    static void Status(SuccessCallback onSuccess, ErrorCallback onError);
    // A user whose nick the service chooses: the body is {}.
    static void CreatePlayer(SuccessCallback onSuccess, ErrorCallback onError);
    // {"nick"}; an empty nick is left out, so the service chooses one.
    static void CreatePlayer(const std::string& nick, SuccessCallback onSuccess, ErrorCallback onError);
    // {"uuid", "nick"}; the stored uuid stays.
    static void ModifyNick(const std::string& uuid, const std::string& nick, SuccessCallback onSuccess,
                           ErrorCallback onError);
};

}  // namespace QuillSocial
