/*
 * Turns a folder of level files into one sorted set, taking the tutorial by its fixed name and
 * finding the numbered levels by a scan. A number is parsed from each file name, then checked
 * against the index in the file's own content, so a misnamed copy cannot pass for another level.
 */
#include "content/levels/LevelSet.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "content/levels/LevelFile.h"
#include "engine/core/Log.h"

namespace content {

namespace {

// N of "level<N>.json", or 0 for any other name.
int LevelNumberOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string prefix = "level";
    const std::string suffix = ".json";
    // The size test comes first: "level.json" leaves no room for digits, and on a shorter name the
    // suffix offset could wrap around.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    int number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    auto [end, problem] = std::from_chars(first, last, number);
    // The number must fill the whole gap: "level12.json" gives 12, while "level12b.json" stops at
    // the b and gives 0, as does a number too big for an int.
    return problem == std::errc{} && end == last ? number : 0;
}

std::optional<LevelDescription> LoadOne(const std::filesystem::path& file) {
    // Dropped on return, since the loader has logged each problem by then.
    std::vector<std::string> problems;
    return LevelFile::Load(file, problems);
}

}  // namespace

LevelSet LevelSet::Load(const std::filesystem::path& folder) {
    LevelSet set;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        engine::Log::Error("No level folder at '" + folder.string() + "'");
        return set;
    }
    set.tutorial = LoadOne(folder / "tutorial.json");
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const int number = LevelNumberOf(entry.path());
        if (number == 0) {
            continue;
        }
        std::optional<LevelDescription> level = LoadOne(entry.path());
        if (level && level->index != number) {
            engine::Log::Error("'" + entry.path().filename().string() + "' holds level " +
                               std::to_string(level->index) + "; it is left out");
        } else if (level) {
            set.levels.push_back(std::move(*level));
        }
    }
    // Directory iteration has no specified order, so the sequence of levels comes from this sort.
    std::sort(set.levels.begin(), set.levels.end(),
              [](const LevelDescription& a, const LevelDescription& b) { return a.index < b.index; });
    return set;
}

std::filesystem::path LevelSet::DefaultFolder() {
    return std::filesystem::path(KAYAK_CONTENT_DIR) / "levels";
}

}  // namespace content
