/*
 * Builds the service's settings from a file, the environment and flags, driven by one table of
 * options. Each entry in the table knows how to parse text into its ServiceConfig field and how to
 * print that field, so the three sources and the help text share names, ranges and messages. Load
 * applies the sources from weakest to strongest, each overwriting what the one before it set, and
 * then checks settings that depend on each other. Problems travel as strings, where empty means
 * success, and the first one stops the loading.
 */
#include "server/ServiceConfig.h"

#include <functional>
#include <sstream>

#include "base/settings/CommandLine.h"
#include "base/settings/ConfigFile.h"
#include "base/settings/DataHome.h"
#include "base/settings/ParseNumber.h"
#include "server/RedisPool.h"

namespace social {

namespace {

constexpr std::string_view kEnvironmentPrefix = "KAYAK_SOCIAL_";

using Apply = std::function<std::string(ServiceConfig&, std::string_view)>;  // empty, or what is wrong
using Show = std::function<std::string(const ServiceConfig&)>;

// One setting. The views do not own their text, so they must point at string literals or other
// storage that lives as long as the table. `name` is spelled as the flag and the file line have
// it; `value` and `meaning` appear only in the usage text.
struct Option {
    std::string_view name;
    std::string_view value;
    std::string_view meaning;
    Apply apply;
    Show show;
};

// Prints by the stream's default format, so a double limit of 1e9 appears as 1e+09 in messages,
// while an int of 1000000 keeps all its digits.
template <class Number>
std::string Shown(Number number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

// Makes an option for a numeric field with inclusive limits. Number is deduced from the field and
// both limits, which must agree; the size_t options name the type because int literals as limits
// would make the deduction fail.
template <class Number>
Option NumberOption(std::string_view name, std::string_view value, std::string_view meaning,
                    Number ServiceConfig::*field, Number lowest, Number highest) {
    // The captures are copies, as the lambda lives on in the table after this call has returned.
    // The field is written only once the number has passed the range check.
    Apply apply = [=](ServiceConfig& config, std::string_view text) -> std::string {
        const std::optional<Number> number = base::ParseNumber<Number>(text);
        if (!number || *number < lowest || *number > highest) {
            return "needs a number from " + Shown(lowest) + " to " + Shown(highest) + ", not '" +
                   std::string(text) + "'";
        }
        config.*field = *number;
        return {};
    };
    return {name, value, meaning, apply, [=](const ServiceConfig& config) {
                return Shown(config.*field);
            }};
}

// Takes the path as given: whether the file or folder exists is not checked here.
Option PathOption(std::string_view name, std::string_view value, std::string_view meaning,
                  std::filesystem::path ServiceConfig::*field) {
    Apply apply = [=](ServiceConfig& config, std::string_view text) -> std::string {
        config.*field = std::filesystem::path(text);
        return {};
    };
    return {name, value, meaning, apply, [=](const ServiceConfig& config) {
                const std::string shown = (config.*field).string();
                return shown.empty() ? std::string("none") : shown;
            }};
}

std::string UrlProblem(ServiceConfig& config, std::string_view url) {
    if (!url.empty() && !url.starts_with("postgresql://") && !url.starts_with("postgres://")) {
        return "needs a URL starting with postgresql://";
    }
    config.databaseUrl = std::string(url);
    return {};
}

// Uses the pool's own parser, so a URL accepted here is one that RedisPool::ParseUrl can read.
// Empty text turns Redis off again.
std::string RedisUrlProblem(ServiceConfig& config, std::string_view url) {
    if (!url.empty() && !RedisPool::ParseUrl(url)) {
        return "needs a URL of the form redis://host:port/database";
    }
    config.redisUrl = std::string(url);
    return {};
}

// The table of settings, in the order the usage text prints them. A new setting needs a field in
// ServiceConfig and an entry here; the flag, the variable, the file line and the help text then
// follow from it.
const std::vector<Option>& Options() {
    // Built on first use and never changed afterwards, so pointers from FindOption stay valid.
    static const std::vector<Option> options = {
        PathOption("config", "FILE", "a file of 'name = value' lines, names as below",
                   &ServiceConfig::configFile),
        {"listen", "ADDRESS", "the address to listen on",
         [](ServiceConfig& config, std::string_view text) {
             // The field is set before the check, which does no harm because Load hands out no
             // config once a problem is reported.
             config.listen = std::string(text);
             return text.empty() ? std::string("needs an address") : std::string();
         },
         [](const ServiceConfig& config) {
             return config.listen;
         }},
        NumberOption("port", "N", "the port to listen on; 0 picks a free one and logs it",
                     &ServiceConfig::port, 0, 65535),
        PathOption("data-dir", "DIR", "the folder of the SQLite database (social.db)",
                   &ServiceConfig::dataDir),
        {"database-url", "URL", "a PostgreSQL database to use instead of SQLite (postgresql://...)",
         UrlProblem,
         [](const ServiceConfig& config) {
             // A PostgreSQL URL can carry a password, so this tells only whether one is set.
             return config.databaseUrl.empty() ? std::string("none") : std::string("set");
         }},
        NumberOption("database-connections", "N", "most PostgreSQL connections open at once",
                     &ServiceConfig::databaseConnections, 1, 1000),
        {"redis-url", "URL",
         "with database-url, the Redis (redis://host:port/db) holding the boards and rate limits that many "
         "instances share",
         RedisUrlProblem,
         [](const ServiceConfig& config) {
             return config.redisUrl.empty() ? std::string("none") : config.redisUrl;
         }},
        NumberOption("redis-connections", "N", "most Redis connections open at once",
                     &ServiceConfig::redisConnections, 1, 1000),
        NumberOption<size_t>("commit-most-changes", "N", "most writes grouped into one transaction",
                             &ServiceConfig::commitMostChanges, 1, 100'000),
        NumberOption("commit-gather-micros", "US",
                     "how long a commit waits for more writes to join it, microseconds; 0: commit at once",
                     &ServiceConfig::commitGatherMicros, 0, 1'000'000),
        NumberOption("commit-writers", "N", "PostgreSQL transactions committing at once (SQLite commits one)",
                     &ServiceConfig::commitWriters, 1, 64),
        NumberOption("threads", "N", "requests served at once", &ServiceConfig::threads, 1, 4096),
        NumberOption<size_t>("max-body-bytes", "N", "largest request body; larger ones get 413",
                             &ServiceConfig::maxBodyBytes, 1024, size_t{1} << 30),
        NumberOption<size_t>("json-max-members", "N", "most members of one object in a body; more get 400",
                             &ServiceConfig::jsonMaxMembers, 16, 100'000'000),
        NumberOption<size_t>(
            "json-max-values", "N",
            "most values (numbers, texts, lists, objects) in a body, more get 400; a ghost needs 14 a frame",
            &ServiceConfig::jsonMaxValues, 100, 100'000'000),
        NumberOption("uuid-rate", "R", "requests a second per player; 0 for no limit",
                     &ServiceConfig::uuidRate, 0.0, 1e9),
        NumberOption("uuid-burst", "N", "requests a player may send at once", &ServiceConfig::uuidBurst, 1.0,
                     1e9),
        NumberOption("address-rate", "R", "requests a second per address; 0 for no limit",
                     &ServiceConfig::addressRate, 0.0, 1e9),
        NumberOption("address-burst", "N", "requests an address may send at once",
                     &ServiceConfig::addressBurst, 1.0, 1e9),
        NumberOption("ghost-max-frames", "N", "most frames of one ghost", &ServiceConfig::ghostMaxFrames, 1,
                     1000000),
        NumberOption("ghost-max-speed", "M", "fastest a ghost may move between frames, metres a second",
                     &ServiceConfig::ghostMaxSpeed, 0.1, 1e6),
        {"log-format", "text|json", "log lines as text or as JSON objects, one a line",
         [](ServiceConfig& config, std::string_view text) {
             // Any text but "json" sets false here, a wrong one included, which the next line then
             // reports.
             config.jsonLog = text == "json";
             return text == "json" || text == "text" ? std::string() : std::string("needs 'text' or 'json'");
         },
         [](const ServiceConfig& config) {
             return std::string(config.jsonLog ? "json" : "text");
         }},
        PathOption("tls-cert", "FILE", "certificate (PEM) to serve HTTPS with; needs tls-key",
                   &ServiceConfig::tlsCert),
        PathOption("tls-key", "FILE", "private key (PEM) of tls-cert", &ServiceConfig::tlsKey),
    };
    return options;
}

// Matches the exact, case-sensitive name; nullptr when the table has no such setting.
const Option* FindOption(std::string_view name) {
    for (const Option& option : Options()) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// Turns an option's name into its variable: "data-dir" becomes KAYAK_SOCIAL_DATA_DIR. Only ASCII
// letters are raised, whatever the locale.
std::string EnvironmentName(std::string_view name) {
    std::string variable(kEnvironmentPrefix);
    for (char c : name) {
        variable += c == '-' ? '_' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return variable;
}

// Where the flags or the environment put the configuration file, if anywhere.
std::filesystem::path ConfigFileOf(const base::CommandLine& flags,
                                   const ServiceConfig::Environment& environment) {
    // This is looked up ahead of the other settings because the file is the weakest source and has
    // to be applied first. A flag that is present wins even when its value is empty, and Load then
    // reads no file.
    return flags.Value("config").value_or(environment(EnvironmentName("config")).value_or(""));
}

std::string ApplyFile(const std::filesystem::path& file, ServiceConfig& config) {
    const std::optional<base::ConfigFile> contents = base::ConfigFile::Read(file);
    if (!contents) {
        return "cannot read the configuration file " + file.string();
    }
    for (const base::ConfigFile::Line& line : contents->lines()) {
        const std::string where = file.string() + " line " + std::to_string(line.number) + ": ";
        if (!line.value) {
            return where + "needs 'name = value'";
        }
        const Option* option = FindOption(line.name);
        // "config" is in the table for the flag and the variable, but a file cannot name another
        // file, so here it counts as unknown.
        if (option == nullptr || line.name == "config") {
            return where + "unknown setting '" + line.name + "'";
        }
        if (std::string problem = option->apply(config, *line.value); !problem.empty()) {
            return where + line.name + " " + problem;
        }
    }
    return {};
}

// Asks for the variable of each known option, so a misspelt variable goes unnoticed, whereas a
// misspelt name in the file is an error. The "config" variable is applied here as well, which
// fills configFile although the file has been read by then.
std::string ApplyEnvironment(const ServiceConfig::Environment& environment, ServiceConfig& config) {
    for (const Option& option : Options()) {
        const std::string variable = EnvironmentName(option.name);
        if (std::optional<std::string> value = environment(variable)) {
            if (std::string problem = option.apply(config, *value); !problem.empty()) {
                return variable + " " + problem;
            }
        }
    }
    return {};
}

// Has to run last of the three sources, since a flag overrides whatever the file or the
// environment gave.
std::string ApplyFlags(const base::CommandLine& flags, ServiceConfig& config) {
    for (const Option& option : Options()) {
        if (std::optional<std::string> value = flags.Value(option.name)) {
            if (std::string problem = option.apply(config, *value); !problem.empty()) {
                return "--" + std::string(option.name) + " " + problem;
            }
        }
    }
    return {};
}

// Checks rules that span several settings. It can only run on the finished config, because the
// halves of a pair may come from different sources, such as tls-cert from the file and tls-key
// from the environment.
std::string CombinationProblem(const ServiceConfig& config) {
    // The two differ in emptiness exactly when one is given without the other.
    if (config.tlsCert.empty() != config.tlsKey.empty()) {
        return "tls-cert and tls-key go together: give both or neither";
    }
    if (!config.redisUrl.empty() && config.databaseUrl.empty()) {
        return "redis-url needs database-url: instances that share Redis share a PostgreSQL database";
    }
    return {};
}

}  // namespace

// A wrong setting is reported beside --help too, wherever either stands.
LoadedConfig ServiceConfig::Load(const std::vector<std::string_view>& args, const Environment& environment) {
    base::CommandLine flags;
    // The parser has to be told the names that take a value before it reads the arguments.
    for (const Option& option : Options()) {
        flags.AddValue(option.name);
    }
    ServiceConfig config;
    // This default depends on the environment, so it cannot be a member initialiser like the
    // others. It is set before the sources are applied so that each of them can replace it.
    config.dataDir = DefaultDataDir(environment);
    LoadedConfig loaded;
    loaded.error = flags.Parse(args);
    const std::filesystem::path file = ConfigFileOf(flags, environment);
    if (loaded.error.empty() && !file.empty()) {
        loaded.error = ApplyFile(file, config);
    }
    // With port = 9000 in the file, 9100 in the variable and 9200 as the flag, the field holds
    // each in turn and ends at 9200.
    if (loaded.error.empty()) {
        loaded.error = ApplyEnvironment(environment, config);
    }
    if (loaded.error.empty()) {
        loaded.error = ApplyFlags(flags, config);
    }
    loaded.help = loaded.error.empty() && flags.HelpAsked();
    // Help skips this check, so --help beside a lone --tls-cert still shows the help.
    if (loaded.error.empty() && !loaded.help) {
        loaded.error = CombinationProblem(config);
    }
    // The caller gets exactly one outcome: a config, help, or an error text.
    if (loaded.error.empty() && !loaded.help) {
        loaded.config = std::move(config);
    }
    return loaded;
}

ServiceConfig::Environment ServiceConfig::ProcessEnvironment() {
    return base::ProcessEnvironment();
}

std::string ServiceConfig::Usage() {
    // The defaults shown come from a fresh config and not from the loaded settings, but the data
    // folder is worked out from the real environment, so the text names the folder this user would
    // get.
    ServiceConfig defaults;
    defaults.dataDir = DefaultDataDir(ProcessEnvironment());
    std::string usage =
        "usage: kayak-social [migrate | rebuild-boards] [--name VALUE | --name=VALUE]...\n"
        "The game's social service: players, leaderboards, friends and ghosts over HTTP.\n"
        "'migrate' brings the database's schema up to date and ends, as an operator does\n"
        "before starting a new version on a shared database.\n"
        "'rebuild-boards' (with redis-url) merges every best time of PostgreSQL into the\n"
        "boards in Redis and ends, as after Redis lost them.\n"
        "Each setting is taken from its flag, else from its environment variable, else from\n"
        "the configuration file, else its default.\n\n";
    for (const Option& option : Options()) {
        usage += "  --" + std::string(option.name) + " " + std::string(option.value) + "\n      " +
                 std::string(option.meaning) + "\n      environment " + EnvironmentName(option.name) +
                 "; default " + option.show(defaults) + "\n";
    }
    usage += "  --help\n      this text\n";
    return usage;
}

std::filesystem::path ServiceConfig::DefaultDataDir(const Environment& environment) {
    return base::DataHome::Of("kayak-social", environment);
}

}  // namespace social
