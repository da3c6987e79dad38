#pragma once

#include <cstddef>

#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/net/HttpRequest.h"
#include "game/social/Singleton.h"

namespace QuillSocial {

// The social service client's component: hosts every request of the client
// and lives from the start-up scene to the end of the game. Its start-up
// check probes the four endpoint groups one after the other and announces,
// once all four answered, that the service can be used. A failed probe ends
// the check silently and for good: the service counts as offline until the
// game is started again.
class Social : public Singleton<Social> {
public:
    // Raised each time the check completes; subscribers add themselves while
    // they are enabled and remove themselves when disabled.
    static inline engine::Event<> OnInitialized;

    // All four groups answered; never goes back to false.
    static bool IsInitialized() { return s_isInitialized; }

    // Runs the start-up check, unless one is running or has failed.
    void Initialize();

    // Sends `request` and hands its answer (answered, failed or timed out) to
    // `completion`. API's requests run as this sequence on the client, so
    // they end with it.
    engine::Sequence Exchange(engine::HttpRequest request, engine::HttpRequest::Completion completion);

protected:
    void AwakeSingleton() override;

private:
    static void ProbeGroupsFrom(std::size_t group);
    static void BecomeInitialized();

    static inline bool s_isInitialized = false;
    static inline bool s_initializing = false;  // stays true after a failed check
};

}  // namespace QuillSocial
