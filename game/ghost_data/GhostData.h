#pragma once

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// One recorded run of a level: what the player paddled with and where the
// kayak and its paddle were, sampled about ten times a second. It travels as
// the ghost JSON (other players' games read what this one writes) and is kept
// on the device as the level's best own ghost.
class GhostData {
public:
    class Frame {
    public:
        // Decimals kept in the JSON form.
        static constexpr int RoundDecimals = 2;

        float Time = 0.0f;  // seconds since the recording started
        engine::Vector3 Position;
        engine::Quaternion BoatRotation = engine::Quaternion::identity;
        engine::Quaternion PaddleRotation = engine::Quaternion::identity;

        // Euler angles in degrees, each in the storage range (about 0 up to 360).
        engine::Vector3 BoatRotationEuler() const;
        engine::Vector3 PaddleRotationEuler() const;

        engine::Json ToJSON() const;
        static Frame FromJSON(const engine::Json& node);
        // {"x", "y", "z"}, each rounded to RoundDecimals.
        static engine::Json GetVector3Data(const engine::Vector3& value);
    };

    std::string LevelID;
    std::string Boat;
    std::string Helmet;  // empty: the catalogue's first helmet
    std::string Paddle;  // empty: the catalogue's first paddle
    std::vector<Frame> Frames;

    engine::Json ToJSON() const;
    static GhostData FromJSON(const engine::Json& node);
};
