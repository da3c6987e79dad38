#pragma once

#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

// The real game content on a fresh store; Launch starts it as the game
// executable does.
class LaunchedGameFixture : public GameFixture {
protected:
    LaunchedGameFixture() { content::RegisterAll(engine); }

    void Launch() {
        engine.scenes().RequestLoad(content::kFirstScene);
        engine.scenes().LoadPending();
    }

    const std::string& ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    // Frames until `seconds` of game time have passed at the normal frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

}  // namespace testsupport
