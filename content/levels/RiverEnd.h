#pragma once

#include <vector>

#include "content/levels/RiverBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

class GroundSlabs;
class Landform;

// One end of a river, where its centre line stops, as a bay that the water
// rounds into. At the source it is a half round under a rock face like the
// banks'. At the mouth, past the finish, it is a basin that bulges out to
// both sides and far ahead, and whose far shore is a beach: a kayak drifting
// on after the finish runs aground there and rests in view. Land reaches round
// each end as it does along the banks, so nothing beyond the river's ends is
// open sky or a drop.
//
// Round the end, `angle` (radians) runs from 0 along the right bank's edge,
// through pi/2 straight out of the river, to pi along the left bank's edge.
class RiverEnd {
public:
    static constexpr int kRows = 32;  // of land and water round the end

    // The ends of a centre line of at least two points.
    static RiverEnd Source(const std::vector<RiverPoint>& centreLine);
    static RiverEnd Mouth(const std::vector<RiverPoint>& centreLine);

    // The centre line's end point, on the water.
    const engine::Vector3& centre() const { return m_centre; }
    // Horizontal unit vectors: across the river towards its right bank, and down it.
    const engine::Vector3& right() const { return m_right; }
    const engine::Vector3& downstream() const { return m_downstream; }
    float bankHeight() const { return m_bankHeight; }

    // Horizontal unit vector from the centre at `angle`.
    engine::Vector3 Direction(float angle) const;
    // Metres from the centre to the water's edge.
    float ShoreRadius(float angle) const;
    // 0 where the shore is a rock face, 1 where it is a beach.
    float Beach(float angle) const;
    // Metres from the centre that the water reaches: a
    // little under the rock, and up the beach beyond the highest wave.
    float WaterRadius(float angle) const;
    // Metres from the centre that the bed reaches: to the foot of the rock,
    // as the river's own bed does, and up the beach as far as the water.
    float BedRadius(float angle) const;
    // Horizontal metres from `point` to the water's edge round the end,
    // negative over its water; infinite on the river's side of its centre.
    float DistanceBeyondShore(const engine::Vector3& point) const;

    // The bed under the end's water out to BedRadius, flat at the water's
    // level, wound to face up.
    engine::Mesh Bed() const;
    // The land round the end out to the landform's reach, with vertex
    // colours, wound to face up; its solid part goes into `solid`. Its rows
    // along the banks' edges meet the banks' own ground.
    engine::Mesh Land(const Landform& land, GroundSlabs& solid) const;

    // The river's water grid across the end: row `row` of `grid` is the
    // cross-section at the centre, `columns` cells from the left edge to the
    // right, reaching RiverWater::kUnderBank beyond each bank; its positions
    // are relative to `origin` and its texture runs `distance` metres down
    // the river there.
    struct WaterSeam {
        uint32_t row;
        int columns;  // even, so that the middle vertex lies on the centre
        engine::Vector3 origin;
        float distance;
    };
    // Adds the end's water to `grid`, fanning out from the seam's middle and
    // sharing its vertices along the banks' edges, so that the two ride the
    // waves as one surface.
    void AddWater(engine::Mesh& grid, const WaterSeam& seam) const;

private:
    RiverEnd(const RiverPoint& end, const engine::Vector3& downstream, const engine::Vector3& outwards,
             float bulge, float beach);

    engine::Vector3 m_centre;
    engine::Vector3 m_right;
    engine::Vector3 m_downstream;
    engine::Vector3 m_outwards;  // away from the river
    float m_halfWidth;
    float m_bankHeight;
    float m_bulge;  // metres the shore reaches beyond the half width, straight out
    float m_beach;  // how much of a beach the shore straight out is
};

}  // namespace content
