/*
 * Sends scores and asks for rows of a level's leaderboard, each as a JSON body handed to
 * API::Query. The global and the friends' rows share one body builder and differ only in the
 * action's path, so a new field there reaches both.
 */
#include "game/social/Leaderboard.h"

#include <utility>

#include "engine/json/Json.h"
#include "game/social/PlayerData.h"

namespace QuillSocial {

namespace {

std::string RowsRequest(const std::string& level, int amount, Leaderboard::SortOrder order) {
    engine::Json body = engine::Json::Object();
    // An amount of 10 with SortOrder::DESC is sent as "amount": 10 and "order": "DESC"; the amount
    // goes out as given, without clamping.
    body.Set("uuid", PlayerData::PlayerUUID())
        .Set("level", level)
        .Set("order", Leaderboard::NameOf(order))
        .Set("amount", amount);
    return body.Dump();
}

}  // namespace

void Leaderboard::Status(SuccessCallback onSuccess, ErrorCallback onError) {
    API::Probe(group, std::move(onSuccess), std::move(onError));
}

void Leaderboard::Submit(int score, const std::string& level, SuccessCallback onSuccess,
                         ErrorCallback onError) {
    engine::Json body = engine::Json::Object();
    body.Set("uuid", PlayerData::PlayerUUID()).Set("level", level).Set("score", score);
    API::Query(action_put, body.Dump(), std::move(onSuccess), std::move(onError));
}

void Leaderboard::Global(const std::string& level, int amount, SortOrder order, SuccessCallback onSuccess,
                         ErrorCallback onError) {
    API::Query(action_global, RowsRequest(level, amount, order), std::move(onSuccess), std::move(onError));
}

void Leaderboard::Friends(const std::string& level, int amount, SortOrder order, SuccessCallback onSuccess,
                          ErrorCallback onError) {
    API::Query(action_friends, RowsRequest(level, amount, order), std::move(onSuccess), std::move(onError));
}

const char* Leaderboard::NameOf(SortOrder order) {
    // Whatever is not DESC reads as "ASC". Both results are string literals, so the pointer stays
    // valid and must not be freed.
    return order == SortOrder::DESC ? "DESC" : "ASC";
}

}  // namespace QuillSocial
