#include "tests/server/ServiceProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>

#include "tests/server/SpawnProcess.h"
#include "tests/support/RunProgram.h"

namespace servertest {

ServiceProcess::ServiceProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile)
    : m_logFile(logFile) {
    std::vector<std::string> words = {KAYAK_SOCIAL_PATH};
    words.insert(words.end(), args.begin(), args.end());
    m_pid = SpawnProcess(std::move(words), "/dev/null", m_logFile);
}

ServiceProcess::~ServiceProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

int ServiceProcess::WaitForPort(std::chrono::seconds limit) {
    return WaitForLoggedPort(std::regex("Listening on https?://[^ ]+:([0-9]+)"), limit);
}

int ServiceProcess::WaitForAnsweringPort(std::chrono::seconds limit) {
    return WaitForLoggedPort(std::regex("Answering on port ([0-9]+)"), limit);
}

int ServiceProcess::WaitForLoggedPort(const std::regex& line, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string log = Log();
        if (std::regex_search(log, match, line)) {
            return std::stoi(match[1]);
        }
        if (waitpid(m_pid, &m_exitStatus, WNOHANG) == m_pid) {
            m_pid = -1;
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

void ServiceProcess::Signal(int signal) {
    if (m_pid > 0) {
        kill(m_pid, signal);
    }
}

int ServiceProcess::WaitForExit() {
    if (m_pid > 0) {
        waitpid(m_pid, &m_exitStatus, 0);
        m_pid = -1;
    }
    return WIFEXITED(m_exitStatus) ? WEXITSTATUS(m_exitStatus) : 128 + WTERMSIG(m_exitStatus);
}

std::string ServiceProcess::Log() const {
    return testsupport::ReadAll(m_logFile);
}

}  // namespace servertest
