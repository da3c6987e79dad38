#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// On every arrival on the map: sends the best times that never reached the
// service, starts the service check if it has not succeeded yet, and asks
// for a player name once the service is there and the player has none.
class MapInitializer : public engine::Behaviour {
public:
    // Game-time seconds after the map starts before the service is asked.
    static constexpr float kStartDelaySeconds = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Sequence MapStart();
    void ServerBecameInitialized();
    void AskForNameIfNone();
    static void SubmitUnsubmittedScoresToServer();
    static void ResubmitEveryUnsentBest();

    engine::EventToken m_initializedToken = 0;
};
