/*
 * Builds the JSON bodies of the user requests and hands them to API with a wrapped success
 * callback. The wrapper checks the answer, writes the identity through PlayerData and only then
 * calls the caller's own callback, so a request goes through the steps send, check, store, notify.
 * Error callbacks are passed on as they came.
 */
#include "game/social/Player.h"

#include <stdexcept>
#include <utility>

#include "engine/json/Json.h"
#include "game/social/PlayerData.h"

namespace QuillSocial {

namespace {

// A new user's answer carries its uuid as well; a name change keeps the
// stored one.
enum class Answered { NewUser, NewName };

// An answer without the identity's texts is no identity: thrown, so the
// transport reports it to the request's error callback and nothing is stored.
void RequireText(const engine::Json& answer, const char* member) {
    if (!answer[member].IsString()) {
        throw std::runtime_error(std::string("the answer has no text \"") + member + "\"");
    }
}

void StoreIdentity(const engine::Json& answer, Answered kind) {
    // The texts needed are all checked before the first one is written, so an answer lacking its
    // discriminator cannot leave a new uuid or nick beside an old discriminator.
    if (kind == Answered::NewUser) {
        RequireText(answer, "uuid");
    }
    RequireText(answer, "nick");
    RequireText(answer, "discriminator");
    if (kind == Answered::NewUser) {
        PlayerData::SetPlayerUUID(answer["uuid"].AsString());
    }
    PlayerData::SetPlayerNick(answer["nick"].AsString());
    PlayerData::SetPlayerDiscriminator(answer["discriminator"].AsString());
}

SuccessCallback StoreIdentityThen(Answered kind, SuccessCallback onSuccess) {
    // The lambda takes over the caller's callback by move, so it does not depend on the caller's
    // copy when the answer comes.
    return [kind, onSuccess = std::move(onSuccess)](const Success& answer) {
        // A throw from here skips the caller's success callback too. An empty callback is allowed;
        // the identity is stored all the same.
        StoreIdentity(answer.data, kind);
        if (onSuccess) {
            onSuccess(answer);
        }
    };
}

}  // namespace

void Player::Status(SuccessCallback onSuccess, ErrorCallback onError) {
    API::Probe(group, std::move(onSuccess), std::move(onError));
}

void Player::CreatePlayer(SuccessCallback onSuccess, ErrorCallback onError) {
    CreatePlayer(std::string(), std::move(onSuccess), std::move(onError));
}

void Player::CreatePlayer(const std::string& nick, SuccessCallback onSuccess, ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    if (!nick.empty()) {
        body.Set("nick", nick);
    }
    API::Query(action_new, body.Dump(), StoreIdentityThen(Answered::NewUser, std::move(onSuccess)),
               std::move(onError));
}

void Player::ModifyNick(const std::string& uuid, const std::string& nick, SuccessCallback onSuccess,
                        ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    body.Set("uuid", uuid).Set("nick", nick);
    API::Query(action_modify, body.Dump(), StoreIdentityThen(Answered::NewName, std::move(onSuccess)),
               std::move(onError));
}

}  // namespace QuillSocial
