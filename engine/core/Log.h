#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: every line goes to stderr as "[info] text", "[warning]
// text" or "[error] text", and to every open LogCapture. Safe from any thread.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Silences stderr (the captures still see every line); for tests and tools
    // that print their own output.
    static void SetEchoToStderr(bool echo);
};

// Collects the lines logged while it is alive, for tests and tools to read.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A snapshot of the lines seen so far, oldest first.
    std::vector<LogEntry> Entries() const;
    // Whether some line of `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level) const;
    // Whether some line of any level contains `fragment`.
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Append(LogLevel level, std::string_view text);

    std::vector<LogEntry> m_entries;
};

}  // namespace engine
