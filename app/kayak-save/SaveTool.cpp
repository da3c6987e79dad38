/*
 * Turns one command line into a single operation on the stored settings file and an exit code. Run
 * guards Execute, which parses the options, checks the command and its operand count against
 * kCommands, and then passes control to Set or to RunOnExistingStore. Set can start a new store;
 * the other commands stop when the settings file does not exist. Results go to m_out and
 * complaints to m_err, so a listing can be piped without error text in it.
 */
#include "app/kayak-save/SaveTool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "base/settings/CommandLine.h"
#include "base/settings/ParseNumber.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreEntry.h"
#include "game/save/SaveKeys.h"
#include "game/scenes/VersionCheck.h"

namespace kayak {

namespace {

// `operands` counts the words after the command, so `set` has 3: the key, the kind and the text.
struct CommandShape {
    std::string_view name;
    size_t operands;
};

constexpr CommandShape kCommands[] = {{"list", 0}, {"get", 1}, {"set", 3}, {"delete", 1}, {"wipe", 0}};

// Enough of an array to recognise it; `get` prints all of it.
constexpr size_t kPreviewElements = 3;

// An empty result means an unknown command, which differs from 0, the valid count for `list` and
// `wipe`.
std::optional<size_t> OperandCount(std::string_view command) {
    for (const CommandShape& shape : kCommands) {
        if (shape.name == command) {
            return shape.operands;
        }
    }
    return std::nullopt;
}

std::optional<float> ParseFiniteFloat(std::string_view text) {
    std::optional<float> value = base::ParseNumber<float>(text);
    // Infinity and NaN get the same empty result as unparsable text, so Set rejects both with one
    // message.
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// Keeps one setting per line of the listing, whatever its key or text holds.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            // The backslash is doubled so that the output stays unambiguous: a real line break
            // becomes \n, while a backslash followed by the letter n becomes \\n.
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

bool IsArray(engine::StoreValueKind kind) {
    return kind == engine::StoreValueKind::FloatArray || kind == engine::StoreValueKind::Vector3Array;
}

// The first elements of an array on one line; the entry holds one per line.
std::string Preview(const engine::StoreEntry& entry) {
    std::string preview;
    size_t start = 0;
    for (size_t shown = 0; shown < std::min(entry.length, kPreviewElements); ++shown) {
        size_t end = entry.value.find('\n', start);
        preview += (shown > 0 ? ", " : "") + entry.value.substr(start, end - start);
        start = end + 1;
    }
    if (entry.length > kPreviewElements) {
        preview += ", ...";
    }
    return preview;
}

std::string ListedValue(const engine::StoreEntry& entry) {
    // Arrays skip Escaped because their newlines separate elements, and Preview already replaces
    // those with commas.
    return IsArray(entry.kind) ? Preview(entry) : Escaped(entry.value);
}

}  // namespace

SaveTool::SaveTool(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

int SaveTool::Run(std::span<const std::string_view> args) {
    try {
        // File system calls further down can throw, std::filesystem::exists among them. Catching
        // here turns that into a message and kFailed instead of ending the process.
        return Execute(args);
    } catch (const std::exception& error) {
        m_err << "kayak-save: " << error.what() << '\n';
        return kFailed;
    }
}

int SaveTool::Execute(Operands args) {
    base::CommandLine line;
    line.AddValue("data-dir");
    line.TakeOperands();
    if (std::string problem = line.Parse(args); !problem.empty()) {
        return BadUsage(problem);
    }
    // Tested before the command is looked for, so asking for help without a command succeeds
    // instead of counting as bad usage.
    if (line.HelpAsked()) {
        PrintUsage(m_out);
        return kSucceeded;
    }
    const std::vector<std::string_view> words(line.Operands().begin(), line.Operands().end());
    if (words.empty()) {
        return BadUsage("No command given");
    }
    std::string_view command = words[0];
    // This is a view into `words`, which therefore has to live until the command has run. Skipping
    // one word is valid because the empty case has returned above.
    Operands operands = Operands(words).subspan(1);
    std::optional<size_t> operandCount = OperandCount(command);
    if (!operandCount) {
        return BadUsage("Unknown command '" + std::string(command) + "'");
    }
    // The commands index their operands without checking the size again, so this test must stay
    // ahead of them.
    if (operands.size() != *operandCount) {
        return BadUsage("'" + std::string(command) + "' takes " + std::to_string(*operandCount) +
                        " argument(s), got " + std::to_string(operands.size()));
    }
    const std::filesystem::path dataDir = line.Value("data-dir").value_or(engine::DataFolder::Default());
    // `set` branches off here because it may create the store, while RunOnExistingStore refuses a
    // missing file.
    if (command == "set") {
        return Set(operands, dataDir);
    }
    return RunOnExistingStore(command, operands, dataDir);
}

int SaveTool::Set(Operands operands, const std::filesystem::path& dataDir) {
    std::string_view key = operands[0];
    std::string_view kind = operands[1];
    std::string_view text = operands[2];
    // Everything is checked before the folder or the file is touched.
    std::function<void(engine::Store&)> write;
    if (kind == "int") {
        std::optional<int32_t> value = base::ParseNumber<int32_t>(text);
        if (!value) {
            return BadUsage("'" + std::string(text) + "' is not a whole 32-bit number");
        }
        write = [key, value](engine::Store& store) {
            store.SetInt(key, *value);
        };
    } else if (kind == "float") {
        std::optional<float> value = ParseFiniteFloat(text);
        if (!value) {
            return BadUsage("'" + std::string(text) + "' is not a finite 32-bit float");
        }
        write = [key, value](engine::Store& store) {
            store.SetFloat(key, *value);
        };
    } else if (kind == "text") {
        // The lambda holds views, not copies, of the key and text. That is enough because it runs
        // before Set returns.
        write = [key, text](engine::Store& store) {
            store.SetString(key, text);
        };
    } else {
        return BadUsage("Unknown value kind '" + std::string(kind) + "' (use int, float or text)");
    }
    engine::DataFolder::Prepare(dataDir);
    const std::filesystem::path file = engine::DataFolder::SettingsFile(dataDir);
    // Asked before the store is opened, since the file may exist afterwards in either case.
    const bool creating = !std::filesystem::exists(file);
    engine::Store store(file);
    // Without a data version the game's next start would take the new store
    // for an old one and wipe what is set here.
    if (creating) {
        store.SetInt(SaveKeys::Version, VersionCheck::Version);
    }
    // Comes after the version is stored, so a `set` of the version key itself in a new store ends
    // with the value given.
    write(store);
    return kSucceeded;
}

int SaveTool::RunOnExistingStore(std::string_view command, Operands operands,
                                 const std::filesystem::path& dataDir) {
    // Reading must not leave an empty store behind where there was none.
    std::filesystem::path file = engine::DataFolder::SettingsFile(dataDir);
    // This covers `delete` and `wipe` too: without a file they fail rather than report that
    // nothing was removed.
    if (!std::filesystem::exists(file)) {
        m_err << "No stored settings in " << dataDir.string() << '\n';
        return kFailed;
    }
    engine::Store store(file);
    if (command == "list") {
        return List(store);
    }
    if (command == "get") {
        return Get(store, operands[0]);
    }
    if (command == "delete") {
        return Delete(store, operands[0]);
    }
    // Whatever is not matched above ends here, so a command added to kCommands needs its own
    // branch before this line, or it would delete every key.
    return Wipe(store);
}

int SaveTool::List(const engine::Store& store) {
    for (const engine::StoreEntry& entry : store.Entries()) {
        // Tabs separate key, kind and value. Escaped rewrites tabs inside keys and plain values,
        // so they cannot be mistaken for separators.
        m_out << Escaped(entry.key) << '\t' << entry.KindName() << '\t' << ListedValue(entry) << '\n';
    }
    return kSucceeded;
}

int SaveTool::Get(const engine::Store& store, std::string_view key) {
    std::optional<engine::StoreEntry> entry = store.Find(key);
    if (!entry) {
        return MissingKey(store, key);
    }
    // The value is printed raw, unlike in List. A length of 0 prints no line at all, so an empty
    // array does not look like one blank element, and the command still succeeds.
    if (entry->length > 0) {
        m_out << entry->value << '\n';
    }
    return kSucceeded;
}

int SaveTool::Delete(engine::Store& store, std::string_view key) {
    // A missing key is a failure here, whereas Wipe succeeds on an empty store and reports 0 keys.
    if (!store.HasKey(key)) {
        return MissingKey(store, key);
    }
    store.DeleteKey(key);
    return kSucceeded;
}

int SaveTool::Wipe(engine::Store& store) {
    // Counted before DeleteAll, because afterwards there would be nothing left to count.
    size_t count = store.Entries().size();
    store.DeleteAll();
    m_out << "Deleted " << count << (count == 1 ? " key" : " keys") << " from " << store.file().string()
          << '\n';
    return kSucceeded;
}

// Returns the exit code so that Get and Delete can report and return in one statement.
int SaveTool::MissingKey(const engine::Store& store, std::string_view key) {
    m_err << "No key '" << key << "' in " << store.file().string() << '\n';
    return kFailed;
}

int SaveTool::BadUsage(const std::string& problem) {
    m_err << "kayak-save: " << problem << '\n';
    PrintUsage(m_err);
    return kBadUsage;
}

// The stream is a parameter because requested help is normal output, while BadUsage prints the
// same text as an error.
void SaveTool::PrintUsage(std::ostream& stream) {
    stream << "usage: kayak-save [--data-dir DIR] COMMAND\n"
              "commands:\n"
              "  list                          every key with its kind and value, sorted by key\n"
              "  get KEY                       the value of KEY (an array one element per line)\n"
              "  set KEY int|float|text VALUE  store VALUE under KEY, replacing what was there\n"
              "  delete KEY                    remove KEY\n"
              "  wipe                          remove every key\n"
              "DIR defaults to "
           << engine::DataFolder::Default().string() << '\n';
}

}  // namespace kayak
