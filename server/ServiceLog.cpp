/*
 * Turns a log call into one finished line and hands it to stderr or to a sink. The three plain
 * levels go through Write, which picks text or JSON by the shared format; Request builds its own
 * JSON object but uses Write for text. Both paths end in Emit, which holds the mutex while it
 * writes. The format is common to all threads, while the request id belongs to the thread that set
 * it.
 */
#include "server/ServiceLog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "engine/json/Json.h"

namespace social {

namespace {

// Built on first use, so a line logged during another file's static initialisation still finds a
// live mutex.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

ServiceLog::Sink& CurrentSink() {
    static ServiceLog::Sink sink;
    return sink;
}

std::atomic<ServiceLog::Format> g_format{ServiceLog::Format::Text};
thread_local std::string t_requestId;

// UTC with milliseconds, as log collectors read it: 2026-12-24T20:51:07.123Z.
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // Fills the caller's own struct; gmtime would return a static one that threads share.
    gmtime_r(&seconds, &utc);
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 11 print as 2024-12.
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

engine::Json JsonLine(std::string_view level) {
    engine::Json line = engine::Json::Object();
    line.Set("time", Now());
    line.Set("level", std::string(level));
    if (!t_requestId.empty()) {
        line.Set("request_id", t_requestId);
    }
    return line;
}

// The sink runs with the mutex held, and the mutex is not recursive, so a sink must not log or
// call SetSink. It gets the line without a newline.
void Emit(std::string line) {
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void Write(std::string_view level, std::string_view text) {
    if (g_format == ServiceLog::Format::Json) {
        engine::Json line = JsonLine(level);
        line.Set("message", std::string(text));
        Emit(line.Dump());
        return;
    }
    std::string line = std::string("[").append(level).append("] ").append(text);
    if (!t_requestId.empty()) {
        line.append(" request=").append(t_requestId);
    }
    Emit(std::move(line));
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

void ServiceLog::Request(const Access& access) {
    if (g_format == Format::Json) {
        engine::Json line = JsonLine("info");
        line.Set("remote", std::string(access.remote));
        line.Set("method", std::string(access.method));
        line.Set("path", std::string(access.path));
        line.Set("status", access.status);
        line.Set("bytes", std::string(access.bytes));
        line.Set("seconds", access.seconds);
        Emit(line.Dump());
        return;
    }
    char seconds[32];
    // The leading space parts the time from the byte count: 0.0042 becomes " 0.004200s".
    std::snprintf(seconds, sizeof(seconds), " %.6fs", access.seconds);
    Write("info", std::string(access.remote) + " \"" + std::string(access.method) + " " +
                      std::string(access.path) + "\" " + std::to_string(access.status) + " " +
                      std::string(access.bytes) + seconds);
}

void ServiceLog::SetThreadRequestId(std::string id) {
    // The id stays with the thread until it is replaced, so a thread that goes on to other work
    // must set an empty one.
    t_requestId = std::move(id);
}

void ServiceLog::SetFormat(Format format) {
    g_format = format;
}

void ServiceLog::SetSink(Sink sink) {
    // Waits for a line being written; once this returns, the previous sink gets no more lines.
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace social
