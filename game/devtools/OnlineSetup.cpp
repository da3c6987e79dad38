#include "game/devtools/OnlineSetup.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/social/Friends.h"
#include "game/social/Player.h"
#include "game/social/PlayerData.h"
#include "game/social/Social.h"

namespace {

// How a request ended: empty text for a success, the error's message
// otherwise; nothing while it has not answered. Shared with the callbacks,
// which may come after the wait for them gave up.
using Answer = std::shared_ptr<std::optional<std::string>>;

// Callbacks that note the answer in `answer`; `onSuccess` runs first on a success.
std::pair<QuillSocial::SuccessCallback, QuillSocial::ErrorCallback> Noting(
    const Answer& answer, std::function<void()> onSuccess = [] {}) {
    return {[answer, onSuccess](const QuillSocial::Success&) {
                onSuccess();
                *answer = std::string();
            },
            [answer](const QuillSocial::Error& error) {
                *answer = error.message;
            }};
}

// As the name popup's confirm: the player chose this name.
Answer CreatePlayer(const std::string& nick) {
    Answer answer = std::make_shared<std::optional<std::string>>();
    auto [onSuccess, onError] =
        Noting(answer, [] { Quill::Save::SetBool(SaveKeys::PlayerNickSetByPlayer, true); });
    QuillSocial::Player::CreatePlayer(nick, std::move(onSuccess), std::move(onError));
    return answer;
}

Answer Follow(const std::string& username) {
    Answer answer = std::make_shared<std::optional<std::string>>();
    auto [onSuccess, onError] = Noting(answer);
    QuillSocial::Friends::Follow(username, std::move(onSuccess), std::move(onError));
    return answer;
}

void Report(const std::string& doing, const Answer& answer) {
    if (!answer->has_value()) {
        engine::Log::Error("The social service did not answer in time: could not " + doing);
    } else if (!(*answer)->empty()) {
        engine::Log::Error("Could not " + doing + ": " + **answer);
    } else {
        engine::Log::Info("The social service let us " + doing + "; the player is " +
                          PlayerData::PlayerUsername());
    }
}

}  // namespace

void OnlineSetup::Start() {
    DontDestroyOnLoad(gameObject());
    StartSequence(Prepare());
}

bool OnlineSetup::NothingInFlight() {
    const engine::HttpClient* client = engine::HttpClient::Current();
    return client == nullptr || client->inFlightCount() == 0;
}

std::function<bool()> OnlineSetup::Quiet() {
    return [quietChecks = std::make_shared<int>(0)] {
        *quietChecks = NothingInFlight() ? *quietChecks + 1 : 0;
        return *quietChecks >= kQuietChecks;
    };
}

engine::WaitUntil OnlineSetup::UntilOrAfter(std::function<bool()> done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    return engine::WaitUntil([done = std::move(done), deadline] {
        return done() || std::chrono::steady_clock::now() >= deadline;
    });
}

// Awaitables are named: this compiler mishandles temporaries with
// destructors inside a co_await expression. The start-up check has sent its
// first probe by the next frame, and ends either with the client
// initialized or, silently, with nothing left in flight.
engine::Sequence OnlineSetup::Prepare() {
    co_await engine::NextFrame();
    engine::WaitUntil checked =
        UntilOrAfter([quiet = Quiet()] { return QuillSocial::Social::IsInitialized() || quiet(); });
    co_await checked;
    if (!QuillSocial::Social::IsInitialized()) {
        engine::Log::Warning("The social service did not pass its start-up check; going on offline");
        m_ready = true;
        co_return;
    }
    if (!m_nick.empty() && !PlayerData::PlayerNickSet()) {
        const Answer created = CreatePlayer(m_nick);
        engine::WaitUntil answered = UntilOrAfter([created] { return created->has_value(); });
        co_await answered;
        Report("create the player '" + m_nick + "'", created);
    }
    if (!m_follow.empty()) {
        const Answer followed = Follow(m_follow);
        engine::WaitUntil answered = UntilOrAfter([followed] { return followed->has_value(); });
        co_await answered;
        Report("follow " + m_follow, followed);
    }
    m_ready = true;
}
