// The service's actions without HTTP, as SocialServer calls them. Each line
// of the input is one request: its first byte picks one of
// SocialApi::Actions() (the digit '0' the first, '1' the second, any other
// byte one of them too), the rest is the request body. Every action may
// refuse a body (RequestError, which the server answers with 400, 403 or
// 404); anything else it throws is a fault, which the server would answer
// with 500. An answer is JSON the game can read.
//
// The actions run against one service per process on a real SQLite store in
// a temporary folder. It knows two players, whose uuids the recorded request
// bodies in fuzz/corpus/social_api carry, so that inputs get past the uuid
// check; Bert has a best time and its ghost on Level_1. Several lines make
// a session, so that what one request stores the next can read back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "fuzz/FuzzCheck.h"
#include "server/Directory.h"
#include "server/Leaderboards.h"
#include "server/RequestBody.h"
#include "server/RequestError.h"
#include "server/ServiceConfig.h"
#include "server/ServiceLog.h"
#include "server/SocialApi.h"
#include "server/Store.h"
#include "server/Uuid.h"
#include "tests/support/TempFolder.h"

namespace {

// The uuid the recording stand-in handed the game's client, and a friend's.
constexpr std::string_view kAnnaUuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr std::string_view kBertUuid = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

social::SocialApi::Action ActionOf(uint8_t selector) {
    const auto& actions = social::SocialApi::Actions();
    return actions[static_cast<uint8_t>(selector - '0') % actions.size()].second;
}

class Service {
public:
    Service()
        : m_store(social::Store::Open(m_folder.path(), "", 1)),
          m_directory(*m_store),
          m_leaderboards(*m_store),
          m_api(m_directory, m_leaderboards, *m_store, social::GhostLimits{}) {
        m_store->AddUser(social::Uuid::DigestOf(kAnnaUuid), "Anna", 420);
        m_store->AddUser(social::Uuid::DigestOf(kBertUuid), "Bert", 7);
        m_directory.Load();
        const std::string bert = "{\"uuid\":\"" + std::string(kBertUuid) + "\",\"level\":\"Level_1\",";
        m_api.PutScore(Body(bert + "\"score\":4000}"));
        m_api.PutGhost(Body(
            bert + R"("data":{"LevelID":"Level_1","Boat":"Kayak_Yellow","Frames":[)" +
            R"({"t":0.1,"p":{"x":0,"y":0,"z":0},"br":{"x":0,"y":0,"z":0},"pr":{"x":0,"y":0,"z":0}},)" +
            R"({"t":40.0,"p":{"x":0,"y":0,"z":50},"br":{"x":0,"y":0,"z":0},"pr":{"x":0,"y":0,"z":0}}]}})"));
    }

    // `line`: the action's byte, then the body.
    void Request(std::string_view line) {
        if (line.empty()) {
            return;
        }
        std::string answer;
        try {
            answer = (m_api.*ActionOf(line[0]))(Body(line.substr(1)));
        } catch (const social::RequestError&) {
            return;
        }
        std::string error;
        const std::optional<engine::Json> json = engine::Json::Parse(answer, error);
        fuzz::Require(json && json->IsObject(), "an answer is a JSON object");
    }

private:
    // Read as the service reads a request, under its default limits.
    static social::RequestBody Body(std::string_view text) {
        static const engine::Json::Limits limits = social::ServiceConfig{}.JsonLimits();
        return social::RequestBody::Parse(text, limits);
    }

    testsupport::TempFolder m_folder;
    std::unique_ptr<social::Store> m_store;
    social::Directory m_directory;
    social::Leaderboards m_leaderboards;
    social::SocialApi m_api;
};

}  // namespace

// The service logs what it does; the fuzzer's own output is the one to read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    social::ServiceLog::SetSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Service service;
    std::string_view requests = fuzz::AsText(data, size);
    while (!requests.empty()) {
        const size_t end = std::min(requests.find('\n'), requests.size());
        service.Request(requests.substr(0, end));
        requests.remove_prefix(std::min(end + 1, requests.size()));
    }
    return 0;
}
