#pragma once

#include <vector>

#include "content/levels/RiverBuilder.h"
#include "engine/math/Vector3.h"

namespace content {

// One cross-section of a river.
struct RiverStation {
    engine::Vector3 position;  // on the centre line, at the water
    engine::Vector3 right;     // horizontal unit vector across the flow, towards the right bank
    float halfWidth = 5.0f;
    float bankHeight = 3.0f;
    float distance = 0.0f;  // metres along the centre line from its first point
};

// A river's centre line resampled into evenly spaced cross-sections whose
// directions turn smoothly through bends (the centre line's own points turn
// in steps), and how far a point lies from the water. At least two points.
class RiverStations {
public:
    RiverStations(const std::vector<RiverPoint>& centreLine, float spacing);

    const std::vector<RiverStation>& stations() const { return m_stations; }
    float length() const { return m_stations.back().distance; }
    // The cross-section `distance` metres along the river (clamped to its ends).
    RiverStation At(float distance) const;

    // Horizontal metres from `point` to the nearer edge of the water at the
    // river's nearest part; negative over the water. Walks the whole centre
    // line: for building, not for every frame.
    float DistanceBeyondBanks(const engine::Vector3& point) const;

private:
    engine::Vector3 CentreAt(float distance) const;

    std::vector<RiverPoint> m_centreLine;
    std::vector<float> m_pointDistances;  // of each centre-line point
    std::vector<RiverStation> m_stations;
};

}  // namespace content
