#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The game's achievements and their ids at the platform's service, the same
// on every platform.
class AchievementIDs {
public:
    enum class ID {
        Friendly = 0,
        Celebrity = 1,
        GettingStarted = 2,
        JungleFever = 3,
        FrostBites = 4,
        RockyRoads = 5,
        PlayWithBobbin = 6,
        Shantyman = 7,
    };
    static constexpr size_t kCount = 8;

    // Indexed by the enum's value; filled on first use and never changed.
    static const std::array<std::string, kCount>& IDs();
    static const std::string& GetPlatformSpecificID(ID id);
    // The achievement of a platform id; nullopt for one the game does not have.
    static std::optional<ID> FromPlatformID(std::string_view platformId);
};
