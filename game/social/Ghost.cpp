/*
 * Stores and fetches level ghosts by wrapping the arguments in a JSON body for API::Query, with a
 * status probe beside them. The methods hold no state, and results arrive only through the
 * callbacks.
 */
#include "game/social/Ghost.h"

#include <utility>

#include "game/social/PlayerData.h"

namespace QuillSocial {

void Ghost::Status(SuccessCallback onSuccess, ErrorCallback onError) {
    API::Probe(group, std::move(onSuccess), std::move(onError));
}

void Ghost::Put(const std::string& level, engine::Json data, SuccessCallback onSuccess,
                ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    // The run is nested as JSON, not as an escaped string; moving it in avoids copying what may be
    // a large document.
    body.Set("uuid", PlayerData::PlayerUUID()).Set("level", level).Set("data", std::move(data));
    API::Query(action_set, body.Dump(), std::move(onSuccess), std::move(onError));
}

void Ghost::Get(const std::string& level, SuccessCallback onSuccess, ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    body.Set("uuid", PlayerData::PlayerUUID()).Set("level", level);
    API::Query(action_get, body.Dump(), std::move(onSuccess), std::move(onError));
}

void Ghost::Get(const std::string& level, const std::string& username, SuccessCallback onSuccess,
                ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    // Uses the same action as the other Get; the body names the player by "username" where that
    // one sends "uuid".
    body.Set("username", username).Set("level", level);
    API::Query(action_get, body.Dump(), std::move(onSuccess), std::move(onError));
}

}  // namespace QuillSocial
