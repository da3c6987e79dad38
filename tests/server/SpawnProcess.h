#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace servertest {

// Starts `words[0]` (looked up on PATH unless it is a path) with the rest as
// its arguments, its standard output and error written to the two files.
// Returns the child's pid; throws std::runtime_error when it cannot start.
pid_t SpawnProcess(std::vector<std::string> words, const std::filesystem::path& outputFile,
                   const std::filesystem::path& errorFile);

// A loopback port nobody listens on right now; the kernel picks it.
int FreeLoopbackPort();

}  // namespace servertest
