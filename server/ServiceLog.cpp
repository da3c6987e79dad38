#include "server/ServiceLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace social {

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

ServiceLog::Sink& CurrentSink() {
    static ServiceLog::Sink sink;
    return sink;
}

void Write(std::string_view level, std::string_view text) {
    std::string line = std::string("[").append(level).append("] ").append(text);
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ServiceLog::Info(std::string_view text) {
    Write("info", text);
}

void ServiceLog::Warning(std::string_view text) {
    Write("warning", text);
}

void ServiceLog::Error(std::string_view text) {
    Write("error", text);
}

void ServiceLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace social
