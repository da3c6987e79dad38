#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace base {

// One program's command line, read by CLI11: "--name VALUE" or
// "--name=VALUE" for a value (the last one given counts), "--name" for a
// switch, "-h" or "--help" for help. What a value means is the program's to
// judge; this says only what was given. Faults read "unknown option
// '--colour'", "--port needs a value" or "--headless takes no value" (any
// other in CLI11's words).
class CommandLine {
public:
    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Names go without their dashes.
    void AddValue(std::string_view name);
    void AddSwitch(std::string_view name);
    // From the first word that is none of the flags above on, the words are
    // operands (a command and its arguments), taken as they are, even those
    // that look like flags. Without this, such a word is a fault.
    void TakeOperands();

    // Reads `args`, without the program's name: empty, or what is wrong.
    // Call once.
    std::string Parse(std::span<const std::string_view> args);

    bool HelpAsked() const;
    bool Has(std::string_view switchName) const;
    std::optional<std::string> Value(std::string_view name) const;
    const std::vector<std::string>& Operands() const { return m_operands; }

private:
    std::string Mismatch(const std::string& fault) const;

    std::unique_ptr<CLI::App> m_app;
    std::vector<std::string> m_valueFlags;   // "--name" of every value
    std::vector<std::string> m_switchNames;  // "name" of every switch
    std::vector<std::string> m_operands;
    bool m_takesOperands = false;
};

}  // namespace base
