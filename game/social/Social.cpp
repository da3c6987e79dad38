#include "game/social/Social.h"

#include <array>

#include "engine/core/Object.h"
#include "game/social/Friends.h"
#include "game/social/Ghost.h"
#include "game/social/Leaderboard.h"
#include "game/social/Player.h"

namespace QuillSocial {

namespace {

using GroupProbe = void (*)(SuccessCallback, ErrorCallback);

// In the order the check asks them.
constexpr std::array<GroupProbe, 4> kGroupProbes = {&Player::Status, &Leaderboard::Status, &Friends::Status,
                                                    &Ghost::Status};

}  // namespace

// The check's state belongs to the client that runs it: a check cut off
// with an earlier client (its requests end with it) must not keep this one
// from checking.
void Social::AwakeSingleton() {
    s_isInitialized = false;
    s_initializing = false;
    DontDestroyOnLoad(gameObject());
}

void Social::Initialize() {
    if (s_initializing) {
        return;
    }
    s_initializing = true;
    ProbeGroupsFrom(0);
}

// Each probe starts only once the one before answered 200. None has an error
// callback: a failure simply ends the chain.
void Social::ProbeGroupsFrom(std::size_t group) {
    if (group == kGroupProbes.size()) {
        BecomeInitialized();
        return;
    }
    kGroupProbes[group]([group](const Success&) { ProbeGroupsFrom(group + 1); }, nullptr);
}

// A member coroutine rather than a static or free one: Clang 14 cannot
// assemble those when the undefined-behaviour sanitizer's function check
// meets per-function sections (as coverage instrumentation makes).
engine::Sequence Social::Exchange(engine::HttpRequest request, engine::HttpRequest::Completion completion) {
    co_await request.Send();
    if (completion) {
        completion(request.response());
    }
}

void Social::BecomeInitialized() {
    s_isInitialized = true;
    s_initializing = false;
    OnInitialized.Raise();
}

}  // namespace QuillSocial
