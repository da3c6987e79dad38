#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace kayak {

// kayak-save: lists, reads and changes the stored settings through the same
// Store code as the game, for level designers and support.
class SaveTool {
public:
    enum ExitCode { kSucceeded = 0, kFailed = 1, kBadUsage = 2 };

    SaveTool(std::ostream& out, std::ostream& err);

    // Runs one command line, without the program's name, and returns the exit
    // code. Never throws: every failure is reported on `err`.
    int Run(std::span<const std::string_view> args);

private:
    using Operands = std::span<const std::string_view>;

    int Execute(Operands args);
    int Set(Operands operands, const std::filesystem::path& dataDir);
    int RunOnExistingStore(std::string_view command, Operands operands, const std::filesystem::path& dataDir);
    int List(const engine::Store& store);
    int Get(const engine::Store& store, std::string_view key);
    int Delete(engine::Store& store, std::string_view key);
    int Wipe(engine::Store& store);

    int MissingKey(const engine::Store& store, std::string_view key);
    int BadUsage(const std::string& problem);
    void PrintUsage(std::ostream& stream);

    std::ostream& m_out;
    std::ostream& m_err;
};

}  // namespace kayak
