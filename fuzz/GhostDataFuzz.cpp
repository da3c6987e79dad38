// A downloaded ghost on any text: the reader keeps only frames the playback
// can replay (finite numbers, times increasing), the playback finds the two
// samples around any race time among them, and the ghost writes out as JSON
// that reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "fuzz/FuzzCheck.h"
#include "game/ghost_data/GhostData.h"
#include "game/ghosts/GhostPlayback.h"

namespace {

using Frames = std::vector<GhostData::Frame>;

bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void RequireReplayableFrames(const Frames& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        fuzz::Require(std::isfinite(frames[i].Time) && IsFinite(frames[i].Position),
                      "a kept frame holds finite numbers only");
        fuzz::Require(i == 0 || frames[i].Time > frames[i - 1].Time, "kept frames are in increasing time");
    }
}

bool IsFrameOf(const GhostData::Frame* frame, const Frames& frames) {
    return frame >= frames.data() && frame < frames.data() + frames.size();
}

void RequireBracketAround(const Frames& frames, float raceTime) {
    const GhostPlayback::FrameBracket around = GhostPlayback::FindBracket(frames, raceTime);
    fuzz::Require(IsFrameOf(around.prev, frames) && IsFrameOf(around.next, frames),
                  "a bracket points at two of the ghost's frames");
    if (raceTime < frames.front().Time) {
        fuzz::Require(around.prev == &frames.front() && around.next == &frames.front(),
                      "before the first sample both ends are the first");
    } else if (raceTime >= frames.back().Time) {
        fuzz::Require(around.prev == &frames.back() && around.next == &frames.back(),
                      "at or after the last sample both ends are the last");
    } else {
        fuzz::Require(around.prev->Time <= raceTime && raceTime < around.next->Time,
                      "a bracket lies around its race time");
    }
}

// A few race times only: the search is linear, and a ghost may have
// thousands of frames.
void RequireBrackets(const Frames& frames) {
    if (frames.empty()) {
        return;
    }
    const float middle = frames[frames.size() / 2].Time;
    for (float raceTime : {frames.front().Time - 1.0f, frames.front().Time, middle,
                           std::nextafter(middle, 0.0f), frames.back().Time, frames.back().Time + 1.0f}) {
        RequireBracketAround(frames, raceTime);
    }
}

}  // namespace

// The reader says what it left out of a ghost; the fuzzer's own output is
// the one to read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<engine::Json> node = engine::Json::Parse(fuzz::AsText(data, size), error);
    if (!node) {
        return 0;
    }
    const GhostData ghost = GhostData::FromJSON(*node);
    RequireReplayableFrames(ghost.Frames);
    RequireBrackets(ghost.Frames);
    fuzz::Require(engine::Json::Parse(ghost.ToJSON().Dump(), error).has_value(),
                  "the ghost's written form reads back");
    return 0;
}
