#include "base/settings/CommandLine.h"

#include <CLI/CLI.hpp>

namespace base {

namespace {

std::string Flag(std::string_view name) {
    return "--" + std::string(name);
}

}  // namespace

CommandLine::CommandLine() : m_app(std::make_unique<CLI::App>()) {
    // Each program prints its own usage; CLI11 only reads the words.
    m_app->set_help_flag();
    m_app->add_flag("-h,--help");
    m_app->allow_extras();
    m_app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CommandLine::~CommandLine() = default;

void CommandLine::AddValue(std::string_view name) {
    m_valueFlags.push_back(Flag(name));
    m_app->add_option(m_valueFlags.back());
}

void CommandLine::AddSwitch(std::string_view name) {
    m_switchNames.emplace_back(name);
    m_app->add_flag(Flag(name))->disable_flag_override();
}

void CommandLine::TakeOperands() {
    m_takesOperands = true;
    m_app->prefix_command();
}

std::string CommandLine::Parse(std::span<const std::string_view> args) {
    // CLI11 takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    try {
        m_app->parse(words);
    } catch (const CLI::ArgumentMismatch& mismatch) {
        return Mismatch(mismatch.what());
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    m_operands = m_app->remaining();
    if (!m_takesOperands && !m_operands.empty()) {
        return "unknown option '" + m_operands.front() + "'";
    }
    return {};
}

bool CommandLine::HelpAsked() const {
    return m_app->get_option("--help")->count() > 0;
}

bool CommandLine::Has(std::string_view switchName) const {
    return m_app->get_option(Flag(switchName))->count() > 0;
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
    const CLI::Option* option = m_app->get_option(Flag(name));
    if (option->count() == 0) {
        return std::nullopt;
    }
    return option->results().back();
}

// CLI11 says which flag in its own words: "--port: 1 required TEXT missing"
// for a value left out, "headless was given a disallowed flag override" for
// a switch given one.
std::string CommandLine::Mismatch(const std::string& fault) const {
    for (const std::string& flag : m_valueFlags) {
        if (fault.starts_with(flag + ": ")) {
            return flag + " needs a value";
        }
    }
    for (const std::string& name : m_switchNames) {
        if (fault.starts_with(name + " was given")) {
            return Flag(name) + " takes no value";
        }
    }
    return fault;
}

}  // namespace base
