#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/server/RedisServer.h"
#include "tests/server/ServiceProcess.h"
#include "tests/support/TempFolder.h"

namespace servertest {

// kayak-social scaled out on loopback, every part a real process: the
// PostgreSQL database at `databaseUrl`, a redis-server of its own,
// `instances` kayak-social processes sharing both (with `extraArgs` beside
// the shared ones), and HAProxy in front of them with deploy/haproxy.cfg,
// its addresses changed to this cluster's ports. The instances start one
// after the other, so that only the first rebuilds boards that are behind.
// Throws std::runtime_error saying which part could not start.
class ScaleOutCluster {
public:
    // Without `extraArgs`, no rate limit: the tests count their own requests.
    ScaleOutCluster(std::string databaseUrl, int instances,
                    std::vector<std::string> extraArgs = {"--uuid-rate", "0", "--address-rate", "0"});
    ~ScaleOutCluster();
    ScaleOutCluster(const ScaleOutCluster&) = delete;
    ScaleOutCluster& operator=(const ScaleOutCluster&) = delete;

    // The port HAProxy answers on, for the game.
    int FrontPort() const { return m_frontPort; }
    int InstancePort(size_t instance) const { return m_ports.at(instance); }
    size_t Instances() const { return m_ports.size(); }
    const std::string& DatabaseUrl() const { return m_databaseUrl; }
    RedisServer& Redis() { return m_redis; }

    // Ends an instance at once (SIGKILL) and waits until it is gone.
    void Kill(size_t instance);
    // Starts it again on its port; returns once it is ready (its boards
    // checked, and rebuilt when they had to be). Throws when it is not.
    void Restart(size_t instance);
    // Runs `kayak-social COMMAND` on the cluster's database and Redis to its
    // end; returns its exit code, its log in `log`.
    int RunCommand(const std::string& command, std::string& log);
    std::string InstanceLog(size_t instance) const;
    pid_t InstancePid(size_t instance) const;

private:
    std::vector<std::string> SharedArgs() const;
    void Start(size_t instance, int port);
    void StartHaproxy();

    testsupport::TempFolder m_folder;
    std::string m_databaseUrl;
    std::vector<std::string> m_extraArgs;
    RedisServer m_redis;
    std::vector<int> m_ports;
    std::vector<std::unique_ptr<ServiceProcess>> m_processes;
    int m_starts = 0;
    int m_frontPort = 0;
    pid_t m_haproxy = -1;
};

}  // namespace servertest
