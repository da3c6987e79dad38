#pragma once

#include <string>

#include "engine/core/SingletonBehaviour.h"

// The game's gateway to the advertising service. Created with the start-up
// objects and kept across scene changes.
class AdManager : public engine::SingletonBehaviour<AdManager> {
public:
    // Safe to call more than once; only the first call initializes.
    static void Initialize();

    // Advertising ids of the game, per platform family; set by the content.
    static inline std::string GameIdIOS;
    static inline std::string GameIdOther;

protected:
    void AwakeSingleton() override;

private:
    static inline bool m_initialized = false;
};
