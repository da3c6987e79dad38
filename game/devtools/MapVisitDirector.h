#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/map/MapInitializer.h"

class OnlineSetup;

// Arrives on the map as a player would once start-up has left "Init" and
// the online setup (if any) is ready, lets the map resubmit the best times
// that never reached the service, and quits once nothing is in flight any
// more. For proving that times made offline reach the service later.
// Survives the scene changes it causes.
class MapVisitDirector : public engine::Behaviour {
public:
    // Game seconds on the map before the requests may count as settled:
    // the map waits its own start delay before it sends anything.
    static constexpr float kSettleAfterSeconds = 2.0f * MapInitializer::kStartDelaySeconds;

    void Start() override;

    // Waited for before the map loads; none: the map loads at once.
    engine::Ref<OnlineSetup> m_online;
    // The map was reached and its requests settled in time.
    bool Visited() const { return m_visited; }

private:
    engine::Sequence Visit();

    bool m_visited = false;
};
