#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

// Readies the online half of the game before a developer or test run goes
// on, as a player would have: waits for the start-up check of the social
// service, then, given a nick and no player yet, creates the player under
// that nick (the name popup's confirm), then follows a username if given.
// Headless runs step frames far faster than the network answers, so every
// answer is awaited for a bounded real time; one that does not come is
// logged and the run goes on without it.
class OnlineSetup : public engine::Behaviour {
public:
    // Real seconds; above the client's own 5-second timeout, so that an
    // answer the client still takes is not given up on.
    static constexpr double kAnswerSeconds = 6.0;

    void Start() override;

    bool Ready() const { return m_ready; }

    // Checks (one a frame) with nothing in flight that count as quiet: a
    // request's answer leaves the client a frame before the sequence
    // awaiting it resumes and perhaps sends the next one.
    static constexpr int kQuietChecks = 3;

    // No request of the client is in flight.
    static bool NothingInFlight();
    // A predicate, to be asked once a frame, that holds once nothing has been
    // in flight for kQuietChecks checks in a row.
    static std::function<bool()> Quiet();
    // Goes on once `done` holds or `seconds` of real time have passed.
    static engine::WaitUntil UntilOrAfter(std::function<bool()> done, double seconds = kAnswerSeconds);

    std::string m_nick;    // empty: no player is created
    std::string m_follow;  // empty: nobody is followed

private:
    engine::Sequence Prepare();

    bool m_ready = false;
};
