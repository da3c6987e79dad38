// Replays inputs through the fuzz entry it is linked with, as libFuzzer does
// when given files instead of a corpus to grow: LLVMFuzzerInitialize first,
// if the entry has one, then every input once. Arguments are files, or
// folders whose files are replayed in name order; a missing folder counts as
// empty (a target may have no fixed crashes yet), but replaying nothing at
// all fails, so a mistyped corpus path cannot pass.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> InputsAt(const std::filesystem::path& place) {
    if (std::filesystem::is_regular_file(place)) {
        return {place};
    }
    std::vector<std::filesystem::path> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(place, missing)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Exactly as long as the file, so that the address sanitizer of a sanitized
// build sees a read past the input's end.
std::vector<uint8_t> Contents(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(file));
    std::ifstream(file, std::ios::binary)
        .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& file : InputsAt(argv[i])) {
            // Named before it runs: a crash ends the process without a word.
            std::printf("Replaying %s\n", file.c_str());
            std::fflush(stdout);
            const std::vector<uint8_t> input = Contents(file);
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++replayed;
        }
    }
    std::printf("Replayed %zu inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
