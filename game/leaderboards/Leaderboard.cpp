#include "game/leaderboards/Leaderboard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "game/leaderboards/LeaderboardOfflineData.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/Leaderboard.h"
#include "game/social/PlayerData.h"

using Quill::Save;

namespace {

// What the store holds for a level that has no best time yet.
constexpr int kNoScore = -1;

std::optional<std::string> CacheKey(std::string_view leaderboardID, Leaderboard::Type type) {
    switch (type) {
        case Leaderboard::Type::Global:
            return SaveKeys::CacheGlobal(leaderboardID);
        case Leaderboard::Type::Friends:
            return SaveKeys::CacheFriends(leaderboardID);
    }
    return std::nullopt;
}

using RowsRequest = void (*)(const std::string&, int, QuillSocial::Leaderboard::SortOrder,
                             QuillSocial::SuccessCallback, QuillSocial::ErrorCallback);

RowsRequest RequestFor(Leaderboard::Type type) {
    switch (type) {
        case Leaderboard::Type::Global:
            return &QuillSocial::Leaderboard::Global;
        case Leaderboard::Type::Friends:
            return &QuillSocial::Leaderboard::Friends;
    }
    return nullptr;
}

// The local player's row, from the identity and the best time on the device.
LeaderboardPlayerData PlayerRow(int rank, int score) {
    return LeaderboardPlayerData(PlayerData::PlayerNick(), rank, score, PlayerData::PlayerDiscriminator(),
                                 "");
}

bool HasTime(const LeaderboardPlayerData& row) {
    return Leaderboard::IsValidScore(Leaderboard::ConvertScoreToTime(row.Score));
}

}  // namespace

Leaderboard::Leaderboard(std::string id, std::span<const LeaderboardPlayerData> data)
    : ID(std::move(id)), Data(data.begin(), data.end()) {}

Leaderboard::Leaderboard(std::string id, std::vector<LeaderboardPlayerData>&& data)
    : ID(std::move(id)), Data(std::move(data)) {}

int Leaderboard::ConvertTimeToScore(float time) {
    const float hundredths = time * 100.0f;
    if (std::isnan(hundredths)) {
        return 0;
    }
    // 2^31 is exact in single precision; from there on the cast would be undefined.
    constexpr float kIntLimit = 2147483648.0f;
    if (hundredths >= kIntLimit) {
        return std::numeric_limits<int>::max();
    }
    if (hundredths <= -kIntLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(hundredths);
}

float Leaderboard::ConvertScoreToTime(int score) {
    return static_cast<float>(score) / 100.0f;
}

bool Leaderboard::IsValidScore(float score) {
    return score > 0.0f;
}

float Leaderboard::GetPlayerHighscore(std::string_view leaderboardID) {
    return ConvertScoreToTime(Save::GetInt(SaveKeys::Highscore(leaderboardID), kNoScore));
}

void Leaderboard::SaveData(std::string_view leaderboardID, float seconds) {
    if (!IsValidScore(seconds)) {
        return;
    }
    // A stored value that is no time (damaged, or a run under a hundredth)
    // must not keep every later run from being kept; the ghost recorder judges
    // such a level as having no best either.
    const float best = GetPlayerHighscore(leaderboardID);
    if (IsValidScore(best) && !(seconds < best)) {
        return;
    }
    // Without a name there is no user to hold the time yet; the first map
    // arrival with a name sends it.
    if (PlayerData::PlayerNickSet()) {
        SubmitToServer(std::string(leaderboardID), ConvertTimeToScore(seconds), nullptr,
                       [](const QuillSocial::Error& error) {
                           engine::Log::Error("Leaderboard submit failed: " + error.message);
                       });
    }
    Save::SetInt(SaveKeys::Highscore(leaderboardID), ConvertTimeToScore(seconds));
}

bool Leaderboard::IsSubmittedToServer(std::string_view leaderboardID) {
    return Save::GetBool(SaveKeys::HighscoreSubmittedToServer(leaderboardID));
}

void Leaderboard::SetSubmittedToServer(std::string_view leaderboardID, bool submitted) {
    Save::SetBool(SaveKeys::HighscoreSubmittedToServer(leaderboardID), submitted);
}

void Leaderboard::SubmitToServer(const std::string& leaderboardID, int score,
                                 std::function<void()> onAccepted,
                                 std::function<void(const QuillSocial::Error&)> onRefused) {
    QuillSocial::Leaderboard::Submit(
        score, leaderboardID,
        [leaderboardID, onAccepted = std::move(onAccepted)](const QuillSocial::Success&) {
            SetSubmittedToServer(leaderboardID, true);
            if (onAccepted) {
                onAccepted();
            }
        },
        [leaderboardID, onRefused = std::move(onRefused)](const QuillSocial::Error& error) {
            SetSubmittedToServer(leaderboardID, false);
            if (onRefused) {
                onRefused(error);
            }
        });
}

void Leaderboard::FromAPI(const std::string& leaderboardID, Type type, OnSuccess onSuccess,
                          OnFailed onFailed) {
    const RowsRequest request = RequestFor(type);
    if (request == nullptr) {
        return;
    }
    request(
        leaderboardID, kRowsRequested, QuillSocial::Leaderboard::SortOrder::ASC,
        [leaderboardID, type, onSuccess = std::move(onSuccess)](const QuillSocial::Success& answer) {
            Received(leaderboardID, type, answer.data, onSuccess);
        },
        [type, onFailed = std::move(onFailed)](const QuillSocial::Error& error) {
            if (onFailed) {
                onFailed(error, type);
            }
        });
}

void Leaderboard::Received(const std::string& leaderboardID, Type type, const engine::Json& answer,
                           const OnSuccess& onSuccess) {
    PopulateCacheData(leaderboardID, answer, type);
    Leaderboard merged = SortDataWithPlayer(FromJSON(leaderboardID, answer));
    if (type == Type::Global) {
        merged.PlayerRank = answer["rank"].AsInt();
        KeepBestKnownToService(leaderboardID, answer);
    }
    if (onSuccess) {
        onSuccess(merged, type);
    }
}

// The global answer's "score" is the service's best of the player. When the
// service has lost a best it had accepted (a reset of the service, say), the
// local time is kept, since stars and gates are counted from it, and marked
// unsent, so the next arrival on the map sends it again.
void Leaderboard::KeepBestKnownToService(std::string_view leaderboardID, const engine::Json& answer) {
    const bool serviceHasTime = IsValidScore(ConvertScoreToTime(answer["score"].AsInt()));
    if (!serviceHasTime && IsValidScore(GetPlayerHighscore(leaderboardID)) &&
        IsSubmittedToServer(leaderboardID)) {
        SetSubmittedToServer(leaderboardID, false);
    }
}

std::optional<Leaderboard> Leaderboard::FromCache(std::string_view leaderboardID, Type type) {
    const std::optional<std::string> key = CacheKey(leaderboardID, type);
    if (!key) {
        return std::nullopt;
    }
    const std::string text = Save::GetString(*key);
    if (text.empty()) {
        return std::nullopt;
    }
    std::string problem;
    const std::optional<engine::Json> cached = engine::Json::Parse(text, problem);
    if (!cached) {
        engine::Log::Warning("The stored leaderboard " + *key + " is unreadable (" + problem +
                             "); it is not shown");
        return std::nullopt;
    }
    return SortDataWithPlayer(FromJSON(leaderboardID, *cached));
}

Leaderboard Leaderboard::FromDummy(std::string_view leaderboardID) {
    for (const Leaderboard& board : LeaderboardOfflineData::Data()) {
        if (board.ID == leaderboardID) {
            return SortDataWithPlayer(board);
        }
    }
    return Leaderboard(std::string(leaderboardID), std::vector<LeaderboardPlayerData>());
}

void Leaderboard::PopulateCacheData(std::string_view leaderboard, const engine::Json& json, Type type) {
    if (const std::optional<std::string> key = CacheKey(leaderboard, type)) {
        Save::SetString(*key, json.Dump());
    }
}

// Rows are ranked by their place in the answer; a rank the answer gives a
// row is not read.
Leaderboard Leaderboard::FromJSON(std::string_view leaderboardID, const engine::Json& json) {
    // Only the rows asked for are read: an answer may hold any number more.
    const std::vector<engine::Json>& elements = json["leaderboard"].Elements();
    const size_t count = std::min(elements.size(), static_cast<size_t>(kRowsRequested));
    std::vector<LeaderboardPlayerData> rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const engine::Json& element = elements[i];
        rows.emplace_back(element["nick"].AsString(), static_cast<int>(rows.size()) + 1,
                          element["score"].AsInt(), element["discriminator"].AsString(), "");
    }
    Leaderboard parsed(std::string(leaderboardID), std::move(rows));
    parsed.PlayerRank = json["rank"].AsInt();
    return parsed;
}

// The rows keep the service's order. The player goes before the first row
// that is strictly slower (on a tie the other player stays ahead), the rows
// with a time are ranked 1, 2, 3 ... afresh, and a player slower than every
// row comes last with the service's own rank. Rows without a time follow as
// they were.
Leaderboard Leaderboard::SortDataWithPlayer(const Leaderboard& lb) {
    const float best = GetPlayerHighscore(lb.ID);
    const int score = ConvertTimeToScore(best);
    std::vector<LeaderboardPlayerData> rows;
    rows.reserve(lb.Data.size() + 1);
    if (!IsValidScore(best)) {
        rows = lb.Data;
        rows.push_back(PlayerRow(0, score));
        return Leaderboard(lb.ID, std::move(rows));
    }
    // The service's copy of the player's own time gives way to the local one.
    // The name is read from the store once: an answer may hold thousands of rows.
    const std::string player = PlayerData::PlayerUsername();
    std::vector<const LeaderboardPlayerData*> others;
    others.reserve(lb.Data.size());
    for (const LeaderboardPlayerData& row : lb.Data) {
        if (PlayerData::GetUsername(row) != player) {
            others.push_back(&row);
        }
    }
    int rank = 1;
    bool inserted = false;
    for (const LeaderboardPlayerData* row : others) {
        if (!HasTime(*row)) {
            continue;
        }
        if (!inserted && best < ConvertScoreToTime(row->Score)) {
            rows.push_back(PlayerRow(rank++, score));
            inserted = true;
        }
        rows.emplace_back(row->Nick, rank++, row->Score, row->Discriminator, "");
    }
    if (!inserted) {
        rows.push_back(PlayerRow(lb.PlayerRank, score));
    }
    for (const LeaderboardPlayerData* row : others) {
        if (!HasTime(*row)) {
            rows.push_back(*row);
        }
    }
    return Leaderboard(lb.ID, std::move(rows));
}
