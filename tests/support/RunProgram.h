#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramOutcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Runs a real executable to completion; its output is caught in files under
// `scratch`.
inline ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "out";
    const std::filesystem::path err = scratch / "err";
    std::string command = ShellQuoted(program);
    for (const std::string& arg : args) {
        command += " " + ShellQuoted(arg);
    }
    command += " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

// Long runs of the game in a window draw one frame in this many, and always
// the frame a screenshot shows (`--draw-every`): they check the game's state
// through its dumps or that last frame, and drawing each frame in software
// is most of what they would cost.
inline constexpr const char* kDrawEvery = "10";

// Runs `program` in a window on a virtual display of its own, started by the
// `withDisplay` script. The GL driver and the desktop bus leak at exit from
// libraries already unloaded, which a sanitizer build would report as ours.
inline ProgramOutcome RunInWindow(const std::string& withDisplay, const std::string& program,
                                  const std::vector<std::string>& args,
                                  const std::filesystem::path& scratch) {
    std::vector<std::string> all = {"LSAN_OPTIONS=detect_leaks=0", withDisplay, program};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/env", all, scratch);
}

}  // namespace testsupport
