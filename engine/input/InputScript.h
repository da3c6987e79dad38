#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TapTarget.h"

namespace engine {

class ScriptTargets;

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
//   3.00 tap Popup_Pause/Button=Resume
//                           press and release at the centre of a shown element
//                           (the rest of the line, see TapTarget); waits for it
//   3.50 dump-ui            one line per shown element on standard error
//   9.00 quit               ask the game to stop
//
// Times must not decrease. Blank lines and lines starting with '#' are skipped.
//
// A tap whose target is not ready holds the script until it is, counting
// frames, so a paused game still times out; every later line then comes as
// much later as the tap waited. After kTapWaitFrames frames the script fails
// (failure()) and asks the game to stop.
class InputScript {
public:
    static constexpr int kTapWaitFrames = 3600;

    // nullopt, with `error` naming the line and what is wrong, when the text is not a script.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    // Where taps find their targets and dump-ui its elements; without any,
    // a tap fails at once. Not owned: it must outlive the feeding.
    void SetTargets(ScriptTargets* targets) { m_targets = targets; }

    // Feeds every event due by `seconds` that was not fed yet. Call it once a
    // frame: a waiting tap counts the calls.
    void FeedUntil(double seconds);
    bool Finished() const { return m_next >= m_events.size(); }
    size_t size() const { return m_events.size(); }
    // Why the script stopped the run: a tap whose target never became ready
    // (its line, the target and what a tap could reach). Empty while it runs.
    const std::optional<std::string>& failure() const { return m_failure; }

private:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text, Quit, Tap, DumpUi };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Press;
        Vector2 position;
        KeyCode key = KeyCode::Space;
        std::string text;
        TapTarget target;
        int line = 0;
    };

    static std::optional<Event> ParseLine(std::string_view line, std::string& error);
    static std::optional<Event> ParseScreenAction(std::string_view action, std::string_view rest, Event event,
                                                  std::string& error);
    // False while the event waits for its target (a tap not ready yet).
    bool FeedScreenAction(const Event& event, double seconds);
    bool Tap(const Event& event);
    void Fail(const Event& event, const std::string& why);

    std::vector<Event> m_events;
    size_t m_next = 0;
    Vector2 m_pointer;
    ScriptTargets* m_targets = nullptr;
    double m_shift = 0.0;  // seconds the taps waited, added to every later time
    int m_waitedFrames = 0;
    std::optional<std::string> m_failure;
};

}  // namespace engine
