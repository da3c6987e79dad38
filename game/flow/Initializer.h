#pragma once

#include "engine/core/Behaviour.h"

// The start-up scene's entry: prepares the process, starts the online
// service's check and the achievements' sign-in, sets the first-launch defaults, sends the player to the
// tutorial or the map, and starts the advertising service a second later. Its
// object lives for the whole run.
class Initializer : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kAdvertisingDelaySeconds = 1.0f;

    void Awake() override;
    void Start() override;

private:
    void ReplaceEarlierInitializers();
    void StartOnlineService();
    void StartAchievements();
    void GrantStarterBoat();
    engine::Sequence StartAdvertising();
};
