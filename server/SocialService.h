#pragma once

#include <memory>

#include "server/Directory.h"
#include "server/Leaderboards.h"
#include "server/ServiceConfig.h"
#include "server/SocialApi.h"
#include "server/SocialServer.h"
#include "server/Store.h"

namespace social {

// The whole service: the store, the memory rebuilt from it, the actions and
// the HTTP server, made in that order and taken down in the reverse one, so
// the database closes only after the last answer.
class SocialService {
public:
    // Opens the database, reads it and takes the port. Throws StoreError when
    // the database cannot be used, std::runtime_error when the port cannot.
    explicit SocialService(const ServiceConfig& config);

    int Port() const { return m_port; }
    // Serves until Stop.
    void Run();
    // From any thread: stop accepting, finish the requests in flight.
    void Stop();

private:
    std::unique_ptr<Store> m_store;
    Directory m_directory;
    Leaderboards m_leaderboards;
    SocialApi m_api;
    SocialServer m_server;
    int m_port = 0;
};

}  // namespace social
