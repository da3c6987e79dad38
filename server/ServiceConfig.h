#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings/Environment.h"
#include "engine/json/Json.h"

namespace social {

struct LoadedConfig;

// How kayak-social runs. Each setting comes from, in falling order of
// precedence: its flag (--port 8470), its environment variable
// (KAYAK_SOCIAL_PORT=8470), a line of the configuration file (port = 8470),
// or its default.
struct ServiceConfig {
    std::filesystem::path configFile;
    std::string listen = "127.0.0.1";
    int port = 8470;  // 0: any free port, reported in the log
    std::filesystem::path dataDir;
    std::string databaseUrl;  // empty: SQLite in dataDir
    int databaseConnections = 8;
    // With a PostgreSQL databaseUrl: the Redis that holds the boards and rate
    // limits shared by every instance (scale-out); empty: one process keeps
    // them in memory.
    std::string redisUrl;
    int redisConnections = 16;
    size_t commitMostChanges = 512;  // writes grouped into one transaction
    int commitGatherMicros = 300;    // how long a commit waits for more writes; 0: commit at once
    int commitWriters = 4;           // PostgreSQL transactions committing at once (SQLite: always 1)
    int threads = 64;                // requests served at once; a kept-alive connection holds one
    size_t maxBodyBytes = 1 << 20;
    // What a request body's JSON may hold, which bounds the memory its tree
    // takes; a ghost of ghostMaxFrames frames needs 14 values a frame.
    size_t jsonMaxMembers = 1000;    // of one object
    size_t jsonMaxValues = 150'000;  // in the whole body
    double uuidRate = 5.0;           // requests a second, refilled into a bucket of uuidBurst
    double uuidBurst = 30.0;
    double addressRate = 100.0;
    double addressBurst = 400.0;
    int ghostMaxFrames = 6000;
    double ghostMaxSpeed = 30.0;  // metres a second
    bool jsonLog = false;         // log lines as JSON objects instead of text
    std::filesystem::path tlsCert;
    std::filesystem::path tlsKey;

    // Reads an environment variable; nullopt when unset.
    using Environment = base::Environment;

    engine::Json::Limits JsonLimits() const { return {jsonMaxMembers, jsonMaxValues}; }

    // `args` without the program's name.
    static LoadedConfig Load(const std::vector<std::string_view>& args, const Environment& environment);
    static Environment ProcessEnvironment();
    static std::string Usage();
    // $XDG_DATA_HOME/kayak-social, else ~/.local/share/kayak-social.
    static std::filesystem::path DefaultDataDir(const Environment& environment);
};

struct LoadedConfig {
    std::optional<ServiceConfig> config;  // nullopt on error or help
    bool help = false;
    std::string error;  // what is wrong, naming the flag, variable or file line
};

}  // namespace social
