#include "tests/server/ServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>

#include "tests/support/RunProgram.h"

extern char** environ;

namespace servertest {

ServiceProcess::ServiceProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile)
    : m_logFile(logFile) {
    std::vector<std::string> words = {KAYAK_SOCIAL_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, m_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int failed = posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        throw std::runtime_error("Cannot start " + words[0]);
    }
}

ServiceProcess::~ServiceProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

int ServiceProcess::WaitForPort(std::chrono::seconds limit) {
    const std::regex listening("Listening on https?://[^ ]+:([0-9]+)");
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string log = Log();
        if (std::regex_search(log, match, listening)) {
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
