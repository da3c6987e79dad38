/*
 * Turns a text script of timed actions into events and plays them into Input. Load reads a file
 * and passes it to Parse, which builds the event list line by line and stops at the first error.
 * FeedUntil then feeds the events that have come due, in order, holding back at a tap whose target
 * is not there yet. A tap that waited shifts the events after it, and one that waits too long
 * records a failure and quits the application.
 */
#include "engine/input/InputScript.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/input/ScriptTargets.h"

namespace engine {

namespace {

// Sized by KeyCode::Count, so a new key needs a row here: too many rows do not compile, while a
// missing one leaves an entry with an empty name.
constexpr std::array<std::pair<std::string_view, KeyCode>, static_cast<size_t>(KeyCode::Count)> kKeyNames = {{
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Space", KeyCode::Space},
    {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Backspace", KeyCode::Backspace},
    {"LeftAlt", KeyCode::LeftAlt},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"D", KeyCode::D},
    {"F", KeyCode::F},
    {"R", KeyCode::R},
    {"T", KeyCode::T},
    {"F3", KeyCode::F3},
}};

// "Left Right ...": every name a script may use, for the error that lists them.
std::string KeyNameList() {
    std::string list;
    for (const auto& [name, key] : kKeyNames) {
        list += (list.empty() ? "" : " ") + std::string(name);
    }
    return list;
}

// Splits off the next blank-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    const size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // Without a further blank, end is npos: the word takes all that is left and rest becomes
    // empty. From "key F3 down" the word is "key" and " F3 down" remains.
    const size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

// Succeeds only if the whole word is a number: "1.5s" fails because parsing stops at the "s", and
// an empty word fails too, which is how missing arguments are caught.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::optional<InputScript::Event> InputScript::ParseLine(std::string_view line, std::string& error) {
    Event event;
    std::string_view rest = line;
    const std::string_view time = NextWord(rest);
    if (!ParseNumber(time, event.time) || event.time < 0.0) {
        error = "expected a time in seconds, not '" + std::string(time) + "'";
        return std::nullopt;
    }
    const std::string_view action = NextWord(rest);
    // These return here and so bypass the check for leftover words at the end; ParseScreenAction
    // deals with the rest of the line itself.
    if (action == "tap" || action == "dump-ui") {
        return ParseScreenAction(action, rest, std::move(event), error);
    }
    if (action == "press" || action == "move") {
        const std::string_view x = NextWord(rest);
        const std::string_view y = NextWord(rest);
        if (!ParseNumber(x, event.position.x) || !ParseNumber(y, event.position.y)) {
            error = "'" + std::string(action) + "' needs a position: x y in pixels";
            return std::nullopt;
        }
        event.kind = action == "press" ? Kind::Press : Kind::Move;
    } else if (action == "release" || action == "quit") {
        event.kind = action == "release" ? Kind::Release : Kind::Quit;
    } else if (action == "key") {
        const std::string_view name = NextWord(rest);
        const std::string_view direction = NextWord(rest);
        bool known = false;
        for (const auto& [keyName, key] : kKeyNames) {
            if (keyName == name) {
                event.key = key;
                known = true;
            }
        }
        if (!known || (direction != "down" && direction != "up")) {
            error = "'key' needs a key name (" + KeyNameList() + ") and down or up";
            return std::nullopt;
        }
        event.kind = direction == "down" ? Kind::KeyDown : Kind::KeyUp;
    } else if (action == "text") {
        // Text runs to the end of the line, keeping inner and trailing blanks but not the leading
        // ones. Clearing rest lets it pass the leftover check below.
        const size_t start = rest.find_first_not_of(" \t");
        event.kind = Kind::Text;
        event.text = start == std::string_view::npos ? "" : std::string(rest.substr(start));
        rest = {};
    } else {
        error = "unknown action '" + std::string(action) + "'";
        return std::nullopt;
    }
    if (!NextWord(rest).empty()) {
        error = "unexpected words after '" + std::string(action) + "'";
        return std::nullopt;
    }
    return event;
}

std::optional<InputScript::Event> InputScript::ParseScreenAction(std::string_view action,
                                                                 std::string_view rest, Event event,
                                                                 std::string& error) {
    if (action == "dump-ui") {
        if (!NextWord(rest).empty()) {
            error = "unexpected words after 'dump-ui'";
            return std::nullopt;
        }
        event.kind = Kind::DumpUi;
        return event;
    }
    // The target parser receives the rest of the line unsplit and reports its own error.
    std::optional<TapTarget> target = TapTarget::Parse(rest, error);
    if (!target) {
        return std::nullopt;
    }
    event.kind = Kind::Tap;
    event.target = std::move(*target);
    return event;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Files are read in binary mode, so a Windows line ending leaves a carriage return that
        // would otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t start = line.find_first_not_of(" \t");
        // Blank and comment lines are skipped after being counted, so reported numbers match the
        // file.
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        std::string problem;
        std::optional<Event> event = ParseLine(line, problem);
        // Equal times are allowed and keep their order in the script. A smaller one is refused
        // because FeedUntil stops at the first event not yet due, which would hold up an earlier
        // one placed behind it.
        if (event && !script.m_events.empty() && event->time < script.m_events.back().time) {
            problem = "times must not decrease";
            event.reset();
        }
        if (!event) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        event->line = lineNumber;
        script.m_events.push_back(std::move(*event));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "cannot read '" + file.string() + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    std::optional<InputScript> script = Parse(text.str(), error);
    if (!script) {
        error = file.string() + ", " + error;
    }
    return script;
}

// Feeds each event whose time plus the accumulated shift has been reached. m_next moves on only
// after an event was fed, so returning early at a waiting tap makes the next call try the same tap
// again. Once a failure is recorded nothing more is fed.
void InputScript::FeedUntil(double seconds) {
    for (; !m_failure && m_next < m_events.size() && m_events[m_next].time + m_shift <= seconds; ++m_next) {
        const Event& event = m_events[m_next];
        if (!FeedScreenAction(event, seconds)) {
            return;
        }
        switch (event.kind) {
            case Kind::Press:
            case Kind::Move:
                m_pointer = event.position;
                // A move keeps the current held state, so it drags after a press and merely hovers
                // otherwise.
                Input::SetPointer(event.kind == Kind::Press || Input::IsPointerHeld(), m_pointer);
                break;
            case Kind::Release:
                Input::SetPointer(false, m_pointer);
                // A release has no position of its own and happens where the pointer last was.
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                Input::SetKey(event.key, event.kind == Kind::KeyDown);
                break;
            case Kind::Text:
                Input::AddTextInput(event.text);
                break;
            case Kind::Quit:
                Application::Quit();
                break;
            // Already carried out by FeedScreenAction above.
            case Kind::Tap:
            case Kind::DumpUi:
                break;
        }
    }
}

// A tap that finds its target at last moves the rest of the script on by
// the time it waited.
bool InputScript::FeedScreenAction(const Event& event, double seconds) {
    // Without targets a dump is skipped silently, whereas a tap fails.
    if (event.kind == Kind::DumpUi && m_targets != nullptr) {
        m_targets->Dump(std::cerr);
    }
    if (event.kind != Kind::Tap) {
        return true;
    }
    if (m_targets == nullptr) {
        Fail(event, "there is no screen to tap on");
        return false;
    }
    if (!Tap(event)) {
        // Each call makes one attempt. kTapWaitFrames failed attempts are tolerated and the next
        // one fails the script.
        if (++m_waitedFrames > kTapWaitFrames) {
            Fail(event, "not ready after " + std::to_string(kTapWaitFrames) + " frames");
        }
        return false;
    }
    if (m_waitedFrames > 0) {
        // Measured from the scripted time, so it replaces the earlier shift and already includes
        // it. A tap at 2.0 that succeeds at 3.5 gives 1.5, making an event at 2.5 due at 4.0; if a
        // tap at 5.0 then succeeds at 7.0, the shift becomes 2.0.
        m_shift = seconds - event.time;
        m_waitedFrames = 0;
    }
    return true;
}

bool InputScript::Tap(const Event& event) {
    const std::optional<Vector2> point = m_targets->FindTapPoint(event.target);
    if (!point) {
        return false;
    }
    m_pointer = *point;
    // Both edges are fed before the next BeginFrame, so that frame sees pointer down and pointer
    // up together while the pointer no longer reads as held.
    Input::SetPointer(true, m_pointer);
    Input::SetPointer(false, m_pointer);
    return true;
}

// Builds a message with the script line, the target as written and what could have been tapped
// instead. Setting m_failure is what stops FeedUntil.
void InputScript::Fail(const Event& event, const std::string& why) {
    std::string message = "line " + std::to_string(event.line) + ": tap " + event.target.source + ": " + why;
    if (m_targets != nullptr) {
        const std::string tappable = m_targets->DescribeTappable();
        message += tappable.empty() ? "; nothing could be tapped" : "; what could be tapped:\n" + tappable;
    }
    m_failure = std::move(message);
    Application::Quit();
}

}  // namespace engine
