#include "game/ghost_data/GhostData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

using engine::Json;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Over half an hour at ten frames a second, far beyond any real run; it bounds
// what a downloaded ghost can make the game hold and replay.
constexpr std::size_t kMaxFrames = 20000;

constexpr double PowerOfTen(int exponent) {
    double power = 1.0;
    for (int i = 0; i < exponent; ++i) {
        power *= 10.0;
    }
    return power;
}

// The single-precision value as it is held, widened to double, rounded with
// exact halves going to the even neighbour (the default rounding mode).
// Adding zero turns -0 into 0, so a tiny negative value is written as 0.
double Rounded(float value) {
    constexpr double scale = PowerOfTen(GhostData::Frame::RoundDecimals);
    return std::nearbyint(static_cast<double>(value) * scale) / scale + 0.0;
}

// Reads one frame object. A missing member reads as 0, as the format allows;
// a member that is there but holds no finite single-precision number (text,
// null, a number beyond the float range), or a frame that is not an object,
// also reads as 0 and marks the frame unreadable.
class FrameReader {
public:
    GhostData::Frame Read(const Json& node) {
        m_readable = node.IsObject();
        GhostData::Frame frame;
        frame.Time = Number(node, "t");
        frame.Position = Vector(node, "p");
        frame.BoatRotation = Quaternion::Euler(Vector(node, "br"));
        frame.PaddleRotation = Quaternion::Euler(Vector(node, "pr"));
        return frame;
    }

    bool Readable() const { return m_readable; }

private:
    float Number(const Json& parent, std::string_view key) {
        if (!parent.Contains(key)) {
            return 0.0f;
        }
        const double number = parent[key].AsDouble(std::numeric_limits<double>::quiet_NaN());
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
            m_readable = false;
            return 0.0f;
        }
        return static_cast<float>(number);
    }

    Vector3 Vector(const Json& parent, std::string_view key) {
        if (!parent.Contains(key)) {
            return Vector3::zero;
        }
        const Json& vector = parent[key];
        if (!vector.IsObject()) {
            m_readable = false;
            return Vector3::zero;
        }
        return {Number(vector, "x"), Number(vector, "y"), Number(vector, "z")};
    }

    bool m_readable = true;
};

std::string LogPrefix(const std::string& levelID) {
    return levelID.empty() ? std::string("Ghost: ") : "Ghost of " + levelID + ": ";
}

// Another player's ghost is outside data, so the reader keeps what can be
// replayed and says once what it left out, instead of refusing the ghost:
// - "Frames" that is not an array reads as no frames;
// - a frame that is not an object, or holds a value that is not a finite
//   number, is skipped;
// - a frame whose time is not after the last kept frame's is skipped, so the
//   playback always interpolates forwards in time;
// - beyond kMaxFrames kept frames the rest is dropped.
void ReadFrames(const Json& frames, const std::string& levelID, std::vector<GhostData::Frame>& out) {
    if (!frames.IsNull() && !frames.IsArray()) {
        engine::Log::Warning(LogPrefix(levelID) + "\"Frames\" is not a list, so the ghost has no frames.");
        return;
    }
    const std::vector<Json>& elements = frames.Elements();
    out.reserve(std::min(elements.size(), kMaxFrames));
    std::size_t skipped = 0;
    float lastTime = -std::numeric_limits<float>::infinity();
    std::size_t next = 0;
    for (; next < elements.size() && out.size() < kMaxFrames; ++next) {
        FrameReader reader;
        const GhostData::Frame frame = reader.Read(elements[next]);
        if (!reader.Readable() || !(frame.Time > lastTime)) {
            ++skipped;
            continue;
        }
        lastTime = frame.Time;
        out.push_back(frame);
    }
    if (skipped > 0) {
        engine::Log::Warning(LogPrefix(levelID) + "left out " + std::to_string(skipped) + " of " +
                             std::to_string(next) + " frames (bad values or out of time order).");
    }
    if (next < elements.size()) {
        engine::Log::Warning(LogPrefix(levelID) + "more than " + std::to_string(kMaxFrames) +
                             " frames; kept the first " + std::to_string(kMaxFrames) + ".");
    }
}

}  // namespace

Vector3 GhostData::Frame::BoatRotationEuler() const {
    return BoatRotation.EulerAngles();
}

Vector3 GhostData::Frame::PaddleRotationEuler() const {
    return PaddleRotation.EulerAngles();
}

Json GhostData::Frame::ToJSON() const {
    Json frame = Json::Object();
    frame.Set("t", Rounded(Time));
    frame.Set("p", GetVector3Data(Position));
    frame.Set("br", GetVector3Data(BoatRotationEuler()));
    frame.Set("pr", GetVector3Data(PaddleRotationEuler()));
    return frame;
}

GhostData::Frame GhostData::Frame::FromJSON(const Json& node) {
    return FrameReader().Read(node);
}

Json GhostData::Frame::GetVector3Data(const Vector3& value) {
    Json data = Json::Object();
    data.Set("x", Rounded(value.x));
    data.Set("y", Rounded(value.y));
    data.Set("z", Rounded(value.z));
    return data;
}

Json GhostData::ToJSON() const {
    Json frames = Json::Array();
    for (const Frame& frame : Frames) {
        frames.Push(frame.ToJSON());
    }
    Json ghost = Json::Object();
    ghost.Set("LevelID", LevelID);
    ghost.Set("Boat", Boat);
    ghost.Set("Helmet", Helmet);
    ghost.Set("Paddle", Paddle);
    ghost.Set("Frames", std::move(frames));
    return ghost;
}

// The strings of a wrong kind read as empty, like missing ones; the ghost's
// names are not checked against the catalogue here (the playback does that).
GhostData GhostData::FromJSON(const Json& node) {
    GhostData ghost;
    ghost.LevelID = node["LevelID"].AsString();
    ghost.Boat = node["Boat"].AsString();
    ghost.Helmet = node["Helmet"].AsString();
    ghost.Paddle = node["Paddle"].AsString();
    ReadFrames(node["Frames"], ghost.LevelID, ghost.Frames);
    return ghost;
}
