/*
 * Resamples a river's centre line by distance travelled rather than by point. The constructor
 * first sums the segment lengths, then At reads that table to cut evenly spaced cross-sections, so
 * the table has to be complete before the first call to At. Positions, widths and bank heights
 * follow the segments in straight lines, while directions are averaged over a short stretch.
 * DistanceBeyondBanks uses neither table nor stations, only the original points.
 */
#include "content/levels/RiverStations.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace content {

namespace {

using engine::Vector3;

// The stretch over which a direction is averaged, on each side of a station.
constexpr float kTurnSmoothing = 2.0f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// The segment and the fraction along it at `distance`.
struct SegmentPoint {
    size_t segment;
    float t;
};

// With points at 0, 10 and 25 m, a distance of 10 gives segment 1 at t = 0. A distance of 25 finds
// no later point, and the clamp turns that into segment 1 at t = 1, so `segment + 1` stays a valid
// index.
SegmentPoint Locate(const std::vector<float>& pointDistances, float distance) {
    const auto next = std::upper_bound(pointDistances.begin(), pointDistances.end(), distance);
    const size_t segment =
        std::clamp<size_t>(static_cast<size_t>(next - pointDistances.begin()), 1, pointDistances.size() - 1) -
        1;
    const float from = pointDistances[segment];
    const float to = pointDistances[segment + 1];
    return {segment, engine::Mathf::InverseLerp(from, to, distance)};
}

}  // namespace

RiverStations::RiverStations(const std::vector<RiverPoint>& centreLine, float spacing)
    : m_centreLine(centreLine) {
    m_pointDistances.push_back(0.0f);
    for (size_t i = 1; i < m_centreLine.size(); ++i) {
        m_pointDistances.push_back(m_pointDistances.back() +
                                   Vector3::Distance(m_centreLine[i - 1].position, m_centreLine[i].position));
    }
    const float total = m_pointDistances.back();
    // Rounding up keeps the real spacing at or below the one asked for: 25.5 m at 1 m gives 26
    // intervals of about 0.98 m. At least one interval, or a river of no length would divide by
    // zero below.
    const int intervals = std::max(1, static_cast<int>(std::ceil(total / spacing)));
    m_stations.reserve(static_cast<size_t>(intervals) + 1);
    for (int i = 0; i <= intervals; ++i) {
        m_stations.push_back(At(total * static_cast<float>(i) / static_cast<float>(intervals)));
    }
}

RiverStation RiverStations::At(float distance) const {
    distance = std::clamp(distance, 0.0f, m_pointDistances.back());
    const SegmentPoint at = Locate(m_pointDistances, distance);
    const RiverPoint& from = m_centreLine[at.segment];
    const RiverPoint& to = m_centreLine[at.segment + 1];
    // Near an end CentreAt clamps one of the two points, so the direction there comes from a
    // shorter, one-sided stretch.
    const Vector3 along =
        Flat(CentreAt(distance + kTurnSmoothing) - CentreAt(distance - kTurnSmoothing)).Normalized();
    RiverStation station;
    station.position = CentreAt(distance);
    station.right = {along.z, 0.0f, -along.x};
    station.halfWidth = engine::Mathf::Lerp(from.width, to.width, at.t) * 0.5f;
    station.bankHeight = engine::Mathf::Lerp(from.bankHeight, to.bankHeight, at.t);
    station.distance = distance;
    return station;
}

Vector3 RiverStations::CentreAt(float distance) const {
    const SegmentPoint at = Locate(m_pointDistances, std::clamp(distance, 0.0f, m_pointDistances.back()));
    return Vector3::Lerp(m_centreLine[at.segment].position, m_centreLine[at.segment + 1].position, at.t);
}

float RiverStations::DistanceBeyondBanks(const Vector3& point) const {
    float nearest = engine::Mathf::Infinity;
    for (size_t i = 1; i < m_centreLine.size(); ++i) {
        const RiverPoint& from = m_centreLine[i - 1];
        const RiverPoint& to = m_centreLine[i];
        const Vector3 segment = Flat(to.position - from.position);
        const Vector3 offset = Flat(point - from.position);
        const float lengthSquared = segment.SqrMagnitude();
        // Points that share a horizontal position give a segment of no length, which is measured
        // from its start.
        const float t = lengthSquared > 0.0f
                            ? engine::Mathf::Clamp01(Vector3::Dot(offset, segment) / lengthSquared)
                            : 0.0f;
        const float halfWidth = engine::Mathf::Lerp(from.width, to.width, t) * 0.5f;
        // A point 7 m off the line where the river is 10 m wide lies 2 m beyond the bank.
        nearest = std::min(nearest, (offset - segment * t).Magnitude() - halfWidth);
    }
    return nearest;
}

}  // namespace content
