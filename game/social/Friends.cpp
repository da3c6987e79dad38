/*
 * Builds the JSON body of each friends action and passes it with the caller's callbacks to
 * API::Query; the status check goes to API::Probe instead. Nothing is kept between calls, and the
 * player's uuid is read anew for each body.
 */
#include "game/social/Friends.h"

#include <utility>

#include "engine/json/Json.h"
#include "game/social/PlayerData.h"

namespace QuillSocial {

void Friends::Status(SuccessCallback onSuccess, ErrorCallback onError) {
    // Probe appends "/status" to the group, so the path asked for is "/friends/status".
    API::Probe(group, std::move(onSuccess), std::move(onError));
}

void Friends::Get(SuccessCallback onSuccess, ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    body.Set("uuid", PlayerData::PlayerUUID());
    API::Query(action_get, body.Dump(), std::move(onSuccess), std::move(onError));
}

void Friends::Follow(const std::string& username, SuccessCallback onSuccess, ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    body.Set("uuid", PlayerData::PlayerUUID()).Set("requested_username", username);
    API::Query(action_follow, body.Dump(), std::move(onSuccess), std::move(onError));
}

}  // namespace QuillSocial
