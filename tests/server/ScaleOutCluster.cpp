/*
 * Brings up Redis, the service instances and HAProxy as child processes. The constructor starts
 * the instances in turn on ports they pick themselves, and only then writes HAProxy's
 * configuration, since that needs the final ports. Kill and Restart work on one instance by index
 * and leave its port as it was, so the configuration stays valid. Everything logs into one
 * temporary folder, which, as the first member, is destroyed last.
 */
#include "tests/server/ScaleOutCluster.h"

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/server/SpawnProcess.h"
#include "tests/support/RunProgram.h"

namespace servertest {

namespace {

// The addresses deploy/haproxy.cfg names: its front, then its instances'.
const std::regex kFrontAddress("bind 127\\.0\\.0\\.1:8080");
// The line break belongs to the match, so removing a server line leaves no blank line.
const std::regex kInstanceLine("    server social[0-9]+ 127\\.0\\.0\\.1:[0-9]+\n");

bool Ready(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1, 0);
    const httplib::Result result = client.Get("/ready");
    return result && result->status == 200;
}

}  // namespace

ScaleOutCluster::ScaleOutCluster(std::string databaseUrl, int instances, std::vector<std::string> extraArgs)
    : m_databaseUrl(std::move(databaseUrl)), m_extraArgs(std::move(extraArgs)), m_redis(m_folder.path()) {
    for (int i = 0; i < instances; ++i) {
        // Both vectors get a slot first, because Start fills in port and process by index.
        m_ports.push_back(0);
        m_processes.emplace_back();
        Start(static_cast<size_t>(i), 0);
    }
    StartHaproxy();
}

ScaleOutCluster::~ScaleOutCluster() {
    if (m_haproxy > 0) {
        kill(m_haproxy, SIGKILL);
        waitpid(m_haproxy, nullptr, 0);
    }
}

void ScaleOutCluster::Kill(size_t instance) {
    m_processes.at(instance)->Signal(SIGKILL);
    m_processes.at(instance)->WaitForExit();
}

// Call Kill first: Start creates the new process before the old object is replaced, and both want
// the same port.
void ScaleOutCluster::Restart(size_t instance) {
    Start(instance, m_ports.at(instance));
}

int ScaleOutCluster::RunCommand(const std::string& command, std::string& log) {
    // The constructor's extra arguments go to the instances alone, not to a command.
    std::vector<std::string> args = {command};
    const std::vector<std::string> shared = SharedArgs();
    args.insert(args.end(), shared.begin(), shared.end());
    const testsupport::ProgramOutcome outcome =
        testsupport::RunProgram(KAYAK_SOCIAL_PATH, args, m_folder.path());
    log = outcome.err;
    return outcome.exitCode;
}

std::string ScaleOutCluster::InstanceLog(size_t instance) const {
    return m_processes.at(instance)->Log();
}

pid_t ScaleOutCluster::InstancePid(size_t instance) const {
    return m_processes.at(instance)->Pid();
}

// The tests count their own requests, so no rate limit meets them.
std::vector<std::string> ScaleOutCluster::SharedArgs() const {
    return {"--database-url", m_databaseUrl, "--redis-url",    m_redis.Url(),
            "--uuid-rate",    "0",           "--address-rate", "0"};
}

// "Listening on" is logged once the instance is ready.
void ScaleOutCluster::Start(size_t instance, int port) {
    std::vector<std::string> args = {"--port", std::to_string(port)};
    const std::vector<std::string> shared = SharedArgs();
    args.insert(args.end(), shared.begin(), shared.end());
    args.insert(args.end(), m_extraArgs.begin(), m_extraArgs.end());
    // The count over all starts gives each run its own log: with three instances, the first
    // restart of instance 0 writes instance0-4.log.
    const std::filesystem::path log =
        m_folder.path() / ("instance" + std::to_string(instance) + "-" + std::to_string(++m_starts) + ".log");
    m_processes.at(instance) = std::make_unique<ServiceProcess>(args, log);
    // A first start with a million players' boards to rebuild takes minutes.
    m_ports.at(instance) = m_processes.at(instance)->WaitForPort(std::chrono::seconds(1800));
    if (m_ports.at(instance) == 0) {
        throw std::runtime_error("Instance " + std::to_string(instance) +
                                 " did not start: " + m_processes.at(instance)->Log());
    }
}

// Polls the front until it answers /ready: HAProxy takes a moment to listen.
void ScaleOutCluster::StartHaproxy() {
    std::string config = testsupport::ReadAll(std::filesystem::path(DEPLOY_DIR) / "haproxy.cfg");
    m_frontPort = FreeLoopbackPort();
    config = std::regex_replace(config, kFrontAddress, "bind 127.0.0.1:" + std::to_string(m_frontPort));
    std::string servers;
    for (size_t i = 0; i < m_ports.size(); ++i) {
        servers +=
            "    server social" + std::to_string(i + 1) + " 127.0.0.1:" + std::to_string(m_ports[i]) + "\n";
    }
    config = std::regex_replace(config, kInstanceLine, "");
    // Appended at the very end, so the section listing the servers must be the last one in the
    // deployed file.
    config += servers;
    const std::filesystem::path file = m_folder.path() / "haproxy.cfg";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // haproxy reads it.
    std::ofstream(file) << config;
    try {
        // With -db haproxy stays in the foreground, so the pid stored is the one to kill.
        m_haproxy = SpawnProcess({"haproxy", "-db", "-f", file.string()}, m_folder.path() / "haproxy.log",
                                 m_folder.path() / "haproxy-errors.log");
    } catch (const std::runtime_error&) {
        throw std::runtime_error("Cannot start haproxy (apt-get install haproxy)");
    }
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (Ready(m_frontPort)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("HAProxy did not answer within 10 s: " +
                             testsupport::ReadAll(m_folder.path() / "haproxy-errors.log"));
}

}  // namespace servertest
