/*
 * Maps achievements to platform ids and back through one table, indexed in one direction and
 * searched in the other.
 */
#include "game/services/AchievementIDs.h"

const std::array<std::string, AchievementIDs::kCount>& AchievementIDs::IDs() {
    // The order must follow the enum's values: FrostBites is 4 and takes the fifth string. A
    // forgotten entry would still compile and leave an empty id at the end.
    static const std::array<std::string, kCount> ids = {
        "com.quillbrook.friendly",       "com.quillbrook.celebrity",  "com.quillbrook.gettingstarted",
        "com.quillbrook.junglefever",    "com.quillbrook.frostbites", "com.quillbrook.rockyroads",
        "com.quillbrook.playwithbobbin", "com.quillbrook.shantyman",
    };
    return ids;
}

const std::string& AchievementIDs::GetPlatformSpecificID(ID id) {
    return IDs()[static_cast<size_t>(id)];
}

std::optional<AchievementIDs::ID> AchievementIDs::FromPlatformID(std::string_view platformId) {
    for (size_t i = 0; i < kCount; ++i) {
        if (IDs()[i] == platformId) {
            return static_cast<ID>(i);
        }
    }
    return std::nullopt;
}
