#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Timed input written by hand, to replay a run without a person:
//
//   # seconds since the start, then what happens
//   0.50 press 320 400      primary pointer down at (x, y), pixels from the bottom left
//   0.60 move 900 400       held pointer moves
//   0.80 release
//   1.00 key Left down      key names: Left Right Up Down Space Escape Return Backspace
//                           LeftAlt 1 2 3 D F R T
//   1.20 key Left up
//   2.00 text Anna          typed text (the rest of the line)
//   9.00 quit               ask the game to stop
//
// Times must not decrease. Blank lines and lines starting with '#' are skipped.
class InputScript {
public:
    // nullopt, with `error` naming the line and what is wrong, when the text is not a script.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    // Feeds every event due by `seconds` that was not fed yet.
    void FeedUntil(double seconds);
    bool Finished() const { return m_next >= m_events.size(); }
    size_t size() const { return m_events.size(); }

private:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text, Quit };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Press;
        Vector2 position;
        KeyCode key = KeyCode::Space;
        std::string text;
    };

    static std::optional<Event> ParseLine(std::string_view line, std::string& error);

    std::vector<Event> m_events;
    size_t m_next = 0;
    Vector2 m_pointer;
};

}  // namespace engine
