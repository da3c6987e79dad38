#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace servertest {

// The real kayak-social executable as a child process, its log caught in a
// file, for what only a process shows: signals, exit codes, a hard kill.
class ServiceProcess {
public:
    ServiceProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile);
    // Kills the process if it still runs.
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // The port from the log's "Listening on" line, once it is there; 0 when
    // the process ended first or did not get there within `limit`.
    int WaitForPort(std::chrono::seconds limit = std::chrono::seconds(20));
    // The same from the first line, written while the service still loads
    // and answers 503.
    int WaitForAnsweringPort(std::chrono::seconds limit = std::chrono::seconds(20));
    void Signal(int signal);
    // The exit code, or 128 + the signal that ended it.
    int WaitForExit();
    std::string Log() const;
    // The running process's id; -1 once it ended.
    pid_t Pid() const { return m_pid; }

private:
    int WaitForLoggedPort(const std::regex& line, std::chrono::seconds limit);

    pid_t m_pid = -1;
    int m_exitStatus = 0;  // as waitpid gives it, once the process is gone
    std::filesystem::path m_logFile;
};

}  // namespace servertest
