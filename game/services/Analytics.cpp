/*
 * Looks up an event's name in a table and passes it to the current analytics service; the overload
 * without parameters sends an empty set.
 */
#include "game/services/Analytics.h"

#include <array>

std::string_view Analytics::Name(Event event) {
    // Positions follow the enum's values: HelmetFound is 8 and reads the ninth name. A new event
    // needs its name at the matching place.
    static constexpr std::array<std::string_view, 10> kNames = {
        "LevelStart",
        "LevelEnd",
        "KayakShopOpened",
        "FriendPopupOpened",
        "AddFriendButtonPressed",
        "FriendsLeaderboardButtonPressed",
        "BobbinCrossPromoOpened",
        "CrossPromoSquarePressed",
        "HelmetFound",
        "PaddleFound",
    };
    return kNames[static_cast<size_t>(event)];
}

void Analytics::SubmitEvent(Event event, const Parameters& parameters) {
    engine::AnalyticsService::Current().CustomEvent(Name(event), parameters);
}

void Analytics::SubmitEvent(Event event) {
    SubmitEvent(event, {});
}
