// The level file reader on any text: a file is refused exactly when it has
// a fault, and then every fault is named.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

// The reader logs every fault; the fuzzer's own output is the one to read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const std::optional<content::LevelDescription> level =
        content::LevelFile::Parse(fuzz::AsText(data, size), "fuzz.json", problems);
    fuzz::Require(level.has_value() == problems.empty(), "a level is refused exactly when a fault is named");
    return 0;
}
