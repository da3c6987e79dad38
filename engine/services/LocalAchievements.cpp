/*
 * Keeps achievement progress as a JSON object of id to percent in the data folder, or in
 * m_withoutFolder when there is no file path to use. Reports and the screen both start from
 * Stored, which reads the file afresh, and a report that raises something passes the whole map to
 * Keep. Reports count only after a SignIn that succeeded, and answers run before the call returns.
 */
#include "engine/services/LocalAchievements.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/ServiceFiles.h"

namespace engine {

namespace {

std::filesystem::path ProgressFile() {
    return ServiceFiles::InDataFolder(LocalAchievements::kFileName);
}

std::string Percent(double percent) {
    // The cast cuts the fraction off, so 99.9 reads as 99 % and not as complete.
    return std::to_string(static_cast<int>(percent)) + " %";
}

}  // namespace

void LocalAchievements::SignIn(Answer answered) {
    m_signedIn = m_mode == Mode::SignsIn;
    answered(m_signedIn);
}

// Only what raises the kept progress is written; an unlock is announced once.
void LocalAchievements::ReportProgress(std::string_view id, double percent, Answer answered) {
    if (!m_signedIn) {
        answered(false);
        return;
    }
    m_received.emplace_back(id);
    std::map<std::string, double> progress = Stored();
    const std::string key(id);
    // An unknown id counts as 0, so a first report of 0 stores nothing.
    const double before = progress.contains(key) ? progress[key] : 0.0;
    if (percent > before) {
        progress[key] = percent;
        Keep(progress);
        // Only a report that crosses the limit gets in here: going from 40 to kUnlocked announces,
        // while a repeat already fails percent > before.
        if (before < kUnlocked && percent >= kUnlocked) {
            Log::Info("Achievement unlocked: " + key);
            OnUnlocked.Raise(key);
        }
    }
    answered(true);
}

void LocalAchievements::ShowAchievementsScreen() {
    ++m_screensShown;
    const std::map<std::string, double> progress = Stored();
    std::string list;
    for (const auto& [id, percent] : progress) {
        list += "\n  " + id + ": " + Percent(percent);
    }
    Log::Info("Achievements (" + std::to_string(progress.size()) +
              " with progress):" + (list.empty() ? std::string(" none yet") : list));
    OnScreenShown.Raise(progress);
}

// A missing file is no progress; a damaged one is said and read as none, and
// the next unlock writes it anew.
std::map<std::string, double> LocalAchievements::Stored() const {
    const std::filesystem::path file = ProgressFile();
    if (file.empty()) {
        return m_withoutFolder;
    }
    std::ifstream in(file);
    if (!in) {
        return {};
    }
    // With exceptions off, damaged text gives a discarded value, which is not an object and so
    // ends in the warning below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, double> progress;
    if (!json.is_object()) {
        Log::Warning("Ignoring " + file.string() + ": it is not a JSON object of achievement progress");
        return progress;
    }
    for (const auto& [id, percent] : json.items()) {
        if (percent.is_number()) {
            progress[id] = percent.get<double>();
        } else {
            Log::Warning("Ignoring the progress of '" + id + "' in " + file.string() +
                         ": it is not a number");
        }
    }
    return progress;
}

void LocalAchievements::Keep(const std::map<std::string, double>& progress) {
    const std::filesystem::path file = ProgressFile();
    if (file.empty()) {
        m_withoutFolder = progress;
        return;
    }
    // The file is replaced whole, so the map has to hold the old entries too.
    std::ofstream out(file, std::ios::trunc);
    out << nlohmann::json(progress).dump(2) << "\n";
    if (!out) {
        Log::Warning("Could not write the achievements to " + file.string());
    }
}

}  // namespace engine
