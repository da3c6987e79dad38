#pragma once

#include <string_view>

#include "engine/services/AnalyticsService.h"

// The usage events the game sends to the analytics service, fire and
// forget. An event's name at the service is its member's name as written
// here (Name).
class Analytics {
public:
    enum class Event {
        LevelStart = 0,                       // "ID": the level's LeaderboardID
        LevelEnd = 1,                         // "ID", and "Time": the run timer, float seconds
        KayakShopOpened = 2,                  // the boat shop opened
        FriendPopupOpened = 3,                // the friends popup opened
        AddFriendButtonPressed = 4,           // the friends popup's add button
        FriendsLeaderboardButtonPressed = 5,  // a leaderboard switched to the friends list
        BobbinCrossPromoOpened = 6,
        CrossPromoSquarePressed = 7,
        HelmetFound = 8,  // "Object": the helmet's DisplayName
        PaddleFound = 9,  // "Object": the paddle's DisplayName
    };
    using Parameters = engine::AnalyticsService::Parameters;

    static std::string_view Name(Event event);

    static void SubmitEvent(Event event, const Parameters& parameters);
    static void SubmitEvent(Event event);
};
