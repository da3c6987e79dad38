/*
 * Checks the ghost's header, then its number of frames, then walks the frames once, comparing each
 * with the one before. The helpers return a problem as text, with an empty string for none, and
 * Check stops at the first one. Types are checked ahead of values, so later steps can read numbers
 * and text without testing again.
 */
#include "server/GhostCheck.h"

#include <array>
#include <cmath>
#include <vector>

namespace social {

namespace {

constexpr std::array<std::string_view, 4> kTextMembers = {"LevelID", "Boat", "Helmet", "Paddle"};
// All three must be vectors, but only "p" is used further, as the position for the speed check.
constexpr std::array<std::string_view, 3> kVectorMembers = {"p", "br", "pr"};

struct Position {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

bool IsVector(const engine::Json& node) {
    return node.IsObject() && node["x"].IsNumber() && node["y"].IsNumber() && node["z"].IsNumber();
}

std::string FrameProblem(const engine::Json& frame, size_t index) {
    const std::string where = "Frame " + std::to_string(index);
    if (!frame.IsObject()) {
        return where + " is not an object";
    }
    if (!frame["t"].IsNumber()) {
        return where + " needs a number \"t\"";
    }
    for (std::string_view member : kVectorMembers) {
        if (!IsVector(frame[member])) {
            return where + " needs \"" + std::string(member) + "\" with numbers \"x\", \"y\" and \"z\"";
        }
    }
    return {};
}

std::string HeaderProblem(const engine::Json& ghost, std::string_view levelId) {
    if (!ghost.IsObject()) {
        return "\"data\" must be a ghost object";
    }
    for (std::string_view member : kTextMembers) {
        // These members may be missing; only one that is present with another type is refused. The
        // LevelID comparison below relies on this, as it reads the member as text.
        if (ghost.Contains(member) && !ghost[member].IsString()) {
            return std::string("\"").append(member).append("\" of the ghost must be text");
        }
    }
    if (ghost.Contains("LevelID") && ghost["LevelID"].AsString() != levelId) {
        return "The ghost was recorded on " + ghost["LevelID"].AsString() + ", not on " +
               std::string(levelId);
    }
    // An empty list is refused here, so an accepted ghost has a last frame whose time Check can
    // return.
    if (!ghost["Frames"].IsArray() || ghost["Frames"].size() == 0) {
        return "The ghost needs \"Frames\" with at least one frame";
    }
    return {};
}

Position PositionOf(const engine::Json& frame) {
    const engine::Json& p = frame["p"];
    return {p["x"].AsDouble(), p["y"].AsDouble(), p["z"].AsDouble()};
}

double Distance(const Position& a, const Position& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

GhostCheck::Outcome GhostCheck::Check(const engine::Json& ghost, std::string_view levelId,
                                      const GhostLimits& limits) {
    if (std::string problem = HeaderProblem(ghost, levelId); !problem.empty()) {
        return {problem};
    }
    const std::vector<engine::Json>& frames = ghost["Frames"].Elements();
    // Compared before the loop, so an overlong ghost costs no work per frame.
    if (frames.size() > static_cast<size_t>(limits.maxFrames)) {
        return {"The ghost has " + std::to_string(frames.size()) + " frames; at most " +
                std::to_string(limits.maxFrames) + " are kept"};
    }
    double lastTime = 0.0;
    Position lastPosition;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Comes before the reads below, which take "t" and the members of "p" to be numbers.
        if (std::string problem = FrameProblem(frames[i], i); !problem.empty()) {
            return {problem};
        }
        const double time = frames[i]["t"].AsDouble();
        const Position position = PositionOf(frames[i]);
        // The first frame may have any time from 0 up; it need not be exactly 0.
        if (time < 0.0) {
            return {"Frame " + std::to_string(i) + " has a time before the start"};
        }
        // Equal times are refused too, so the time difference used below is above zero.
        if (i > 0 && time <= lastTime) {
            return {"Frame " + std::to_string(i) + " is not later than the frame before it"};
        }
        // The first frame has no predecessor, and lastPosition is still the origin then, so it is
        // left out. The limit is on the straight distance: at 30 metres a second, frames 0.1
        // seconds apart may lie up to about 3 metres from each other.
        if (i > 0 && Distance(position, lastPosition) > limits.maxSpeed * (time - lastTime)) {
            return {"Between frames " + std::to_string(i - 1) + " and " + std::to_string(i) +
                    " the boat moves faster than " + std::to_string(static_cast<int>(limits.maxSpeed)) +
                    " metres a second"};
        }
        lastTime = time;
        lastPosition = position;
    }
    // The empty problem marks the ghost as accepted; refusals leave lastFrameTime at 0.
    return {{}, lastTime};
}

}  // namespace social
