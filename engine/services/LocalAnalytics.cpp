/*
 * Turns each event into JSON, logs it and appends it as a line to a file. CustomEvent converts the
 * parameters once for both uses, then takes a number from NextSequence, which counts the file's
 * lines only when it has no valid count yet.
 */
#include "engine/services/LocalAnalytics.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/ServiceFiles.h"

namespace engine {

namespace {

// The float's shortest decimal form as a double, so 38.78f is written 38.78.
double Shortest(float value) {
    // Widening 38.78f directly gives about 38.7799988; going through its shortest text, "38.78",
    // gives the double that prints the same way.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

nlohmann::ordered_json ToJson(const AnalyticsService::Value& value) {
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                return nlohmann::ordered_json(Shortest(v));
            } else {
                return nlohmann::ordered_json(v);
            }
        },
        value);
}

nlohmann::ordered_json ToJson(const AnalyticsService::Parameters& parameters) {
    // Starts as an object because a default JSON value is null: an event without parameters is
    // written with {}.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        json[key] = ToJson(value);
    }
    return json;
}

int64_t CountLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    int64_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

}  // namespace

void LocalAnalytics::CustomEvent(std::string_view name, const Parameters& parameters) {
    const nlohmann::ordered_json values = ToJson(parameters);
    Log::Info("Analytics event " + std::string(name) + " " + values.dump());
    const std::filesystem::path file = ServiceFiles::InDataFolder(kFileName);
    if (file.empty()) {
        return;
    }
    nlohmann::ordered_json line;
    line["seq"] = NextSequence(file);
    line["name"] = name;
    line["parameters"] = values;
    std::ofstream out(file, std::ios::app);
    out << line.dump() << "\n";
    if (!out) {
        Log::Warning("Could not append the analytics event " + std::string(name) + " to " + file.string());
    }
}

int64_t LocalAnalytics::NextSequence(const std::filesystem::path& file) {
    std::error_code ignored;
    // Counts again when the file is another one or has vanished. With two lines present it returns
    // 3 and keeps 4, so the next event needs no reading; a missing file counts as zero lines and
    // starts at 1.
    if (file != m_file || !std::filesystem::exists(file, ignored)) {
        m_file = file;
        m_next = CountLines(file) + 1;
    }
    return m_next++;
}

}  // namespace engine
