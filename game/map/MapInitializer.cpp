/*
 * After a short delay on the map, a coroutine first tries to send unsent best times and then turns
 * to the social service. If the service is already initialised, the name question is handled at
 * once; otherwise initialisation is started and the question waits for the event subscribed to in
 * OnEnable. Resending is a chain: a status probe, and on its success a pass over the levels.
 */
#include "game/map/MapInitializer.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/map/UI_Map.h"
#include "game/progress/LevelLibrary.h"
#include "game/social/Leaderboard.h"
#include "game/social/PlayerData.h"
#include "game/social/Social.h"

namespace {

const std::vector<engine::Ref<LevelData>>& Levels() {
    // Static, so the reference returned when there is no library stays valid after the call.
    static const std::vector<engine::Ref<LevelData>> kNone;
    const LevelLibrary* library = LevelLibrary::Instance();
    return library != nullptr ? library->Levels : kNone;
}

// Levels never played count as unsent too.
bool HasUnsentLevel() {
    for (const engine::Ref<LevelData>& level : Levels()) {
        if (level && !Leaderboard::IsSubmittedToServer(level->LeaderboardID)) {
            return true;
        }
    }
    return false;
}

void Resubmit(const std::string& leaderboardID, float best) {
    // The success callback captures its own copy of the id, so it does not depend on the caller's
    // string when it runs.
    Leaderboard::SubmitToServer(
        leaderboardID, Leaderboard::ConvertTimeToScore(best),
        [leaderboardID] {
            engine::Log::Info("Submitting un-submitted score Success for Leaderboard: " + leaderboardID);
        },
        [](const QuillSocial::Error& error) {
            engine::Log::Error("Submitting un-submitted score Failed: " + error.message);
        });
}

}  // namespace

void MapInitializer::OnEnable() {
    m_initializedToken = QuillSocial::Social::OnInitialized.Subscribe([this] { ServerBecameInitialized(); });
}

void MapInitializer::OnDisable() {
    // The subscribed callback holds a pointer to this object, so it must not stay registered once
    // the object may be destroyed.
    QuillSocial::Social::OnInitialized.Unsubscribe(m_initializedToken);
    m_initializedToken = 0;
}

void MapInitializer::Start() {
    StartSequence(MapStart());
}

engine::Sequence MapInitializer::MapStart() {
    co_await engine::WaitSeconds(kStartDelaySeconds);
    SubmitUnsubmittedScoresToServer();
    if (QuillSocial::Social::IsInitialized()) {
        AskForNameIfNone();
        co_return;
    }
    // The name question then follows from ServerBecameInitialized.
    if (QuillSocial::Social* social = QuillSocial::Social::Instance()) {
        social->Initialize();
    } else {
        engine::Log::Warning("The map has no social service client; the game stays offline");
    }
}

void MapInitializer::ServerBecameInitialized() {
    AskForNameIfNone();
}

void MapInitializer::AskForNameIfNone() {
    // Both the coroutine and the event can lead here; once a name is set, a further call asks
    // nothing.
    if (PlayerData::PlayerNickSet()) {
        return;
    }
    if (UI_Map* ui = UI_Map::Instance()) {
        ui->PollName();
    } else {
        engine::Log::Error("The player has no name yet and the map has no screen to ask for one");
    }
}

// One probe of the leaderboard group, and only when some level's best may be
// unsent, keeps a map arrival with everything sent silent on the network.
void MapInitializer::SubmitUnsubmittedScoresToServer() {
    // Without a player name not even the probe is sent.
    if (!PlayerData::PlayerNickSet() || !HasUnsentLevel()) {
        return;
    }
    QuillSocial::Leaderboard::Status(
        [](const QuillSocial::Success&) { ResubmitEveryUnsentBest(); },
        [](const QuillSocial::Error& error) { engine::Log::Error(error.message); });
}

void MapInitializer::ResubmitEveryUnsentBest() {
    // The levels are read again here, after the probe has answered, so a best sent in the meantime
    // is not sent twice.
    for (const engine::Ref<LevelData>& level : Levels()) {
        if (!level) {
            continue;
        }
        const float best = Leaderboard::GetPlayerHighscore(level->LeaderboardID);
        // The validity test holds back levels without a usable time, which HasUnsentLevel lets
        // through.
        if (Leaderboard::IsValidScore(best) && !Leaderboard::IsSubmittedToServer(level->LeaderboardID)) {
            Resubmit(level->LeaderboardID, best);
        }
    }
}
