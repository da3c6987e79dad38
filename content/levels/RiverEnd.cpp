#include "content/levels/RiverEnd.h"

#include <algorithm>
#include <cmath>

#include "content/levels/GroundSlabs.h"
#include "content/levels/Landform.h"
#include "content/levels/RiverWater.h"
#include "content/visuals/RiverSurface.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Mathf;
using engine::Vector3;

// The basin at the mouth bulges out straight ahead by this share of the
// river's half width, within these bounds (metres), and about half as much
// to each side.
constexpr float kBulgeShare = 1.4f;
constexpr float kBulgeMin = 8.0f;
constexpr float kBulgeMax = 14.0f;
// The banks' rock face goes on round the basin up to this angle from each
// bank; from the second the shore is all beach.
constexpr float kRockUpToDegrees = 20.0f;
constexpr float kBeachFromDegrees = 45.0f;
// Metres up a beach that the water and its bed reach: beyond the highest wave.
constexpr float kUpTheBeach = 4.5f;
// Under the water, the land reaches this far in front of the shore at the most.
constexpr float kUnderwater = 6.0f;
// Rows of the land round the end per solid box.
constexpr size_t kSolidRowStride = 2;
// The foot of a rock face, this far in front of the shore: so the face leans
// back a little, and meets the water at its edge.
constexpr float kRockFoot = 0.3f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

float AngleOfRow(int row) {
    return Mathf::PI * static_cast<float>(row) / static_cast<float>(RiverEnd::kRows);
}

// Appends (a, b, c), turned round if its face, wound as meshes are, would look down.
void AddUpFacing(engine::Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 normal =
        Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (normal.y >= 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    } else {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
}

}  // namespace

RiverEnd RiverEnd::Source(const std::vector<RiverPoint>& centreLine) {
    const Vector3 downstream = Flat(centreLine[1].position - centreLine[0].position).Normalized();
    return {centreLine.front(), downstream, -downstream, 0.0f, 0.0f};
}

RiverEnd RiverEnd::Mouth(const std::vector<RiverPoint>& centreLine) {
    const RiverPoint& end = centreLine.back();
    const Vector3 downstream = Flat(end.position - centreLine[centreLine.size() - 2].position).Normalized();
    const float bulge = std::clamp(end.width * 0.5f * kBulgeShare, kBulgeMin, kBulgeMax);
    return {end, downstream, downstream, bulge, 1.0f};
}

RiverEnd::RiverEnd(const RiverPoint& end, const Vector3& downstream, const Vector3& outwards, float bulge,
                   float beach)
    : m_centre(end.position),
      m_right(downstream.z, 0.0f, -downstream.x),
      m_downstream(downstream),
      m_outwards(outwards),
      m_halfWidth(end.width * 0.5f),
      m_bankHeight(end.bankHeight),
      m_bulge(bulge),
      m_beach(beach) {}

Vector3 RiverEnd::Direction(float angle) const {
    return m_right * std::cos(angle) + m_outwards * std::sin(angle);
}

// The bulge sets in only past the rock face that goes on from each wall,
// so the banks' own land beside the last wall stays clear of the water.
float RiverEnd::ShoreRadius(float angle) const {
    const float past = std::min(angle, Mathf::PI - angle) / (kRockUpToDegrees * Mathf::Deg2Rad);
    return m_halfWidth + m_bulge * std::sin(angle) * Mathf::SmoothStep(0.0f, 1.0f, past);
}

float RiverEnd::Beach(float angle) const {
    const float rockUpTo = std::sin(kRockUpToDegrees * Mathf::Deg2Rad);
    const float beachFrom = std::sin(kBeachFromDegrees * Mathf::Deg2Rad);
    return m_beach * Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(rockUpTo, beachFrom, std::sin(angle)));
}

float RiverEnd::WaterRadius(float angle) const {
    return ShoreRadius(angle) + Mathf::Lerp(RiverWater::kUnderBank, kUpTheBeach, Beach(angle));
}

float RiverEnd::BedRadius(float angle) const {
    return ShoreRadius(angle) + kUpTheBeach * Beach(angle);
}

float RiverEnd::DistanceBeyondShore(const Vector3& point) const {
    const Vector3 offset = Flat(point - m_centre);
    const float out = Vector3::Dot(offset, m_outwards);
    if (out < 0.0f) {
        return Mathf::Infinity;
    }
    return offset.Magnitude() - ShoreRadius(std::atan2(out, Vector3::Dot(offset, m_right)));
}

engine::Mesh RiverEnd::Bed() const {
    engine::Mesh bed;
    bed.positions.push_back(m_centre);
    for (int row = 0; row <= kRows; ++row) {
        const float angle = AngleOfRow(row);
        bed.positions.push_back(m_centre + Direction(angle) * BedRadius(angle));
    }
    for (uint32_t ring = 1; ring <= static_cast<uint32_t>(kRows); ++ring) {
        AddUpFacing(bed, 0, ring, ring + 1);
    }
    return bed;
}

// Each row runs out from under the water in front of the shore, up its face
// or its beach and over the land beyond, as the banks' ground does.
engine::Mesh RiverEnd::Land(const Landform& land, GroundSlabs& solid) const {
    const float underwater = std::min(kUnderwater, m_halfWidth - 1.0f);
    std::vector<float> columns = {-1.0f - underwater, -1.0f - underwater * 0.5f, -1.0f - kRockFoot};
    // All of it is solid out to where the banks' ground stops being: under
    // the water, the rock face or beach, and its top.
    std::vector<size_t> solidColumns = {0, 1, 2, columns.size()};
    for (size_t column : Landform::kSolidColumns) {
        solidColumns.push_back(columns.size() + column);
    }
    columns.insert(columns.end(), Landform::kColumns.begin(), Landform::kColumns.end());
    engine::Mesh mesh;
    for (int row = 0; row <= kRows; ++row) {
        const float angle = AngleOfRow(row);
        const float beach = Beach(angle);
        const float wallFace = ShoreRadius(angle) + RiverBuilder::kBankThickness;
        for (float beyond : columns) {
            Vector3 point = m_centre + Direction(angle) * (wallFace + beyond);
            point.y += land.Height(point, m_bankHeight, beyond, beach) + Landform::kLiftOverWalls;
            mesh.positions.push_back(point);
            mesh.colors.push_back(land.ColourAt(point, beyond, beach));
        }
    }
    const bool flipped = Vector3::Cross(m_outwards, m_right).y < 0.0f;
    engine::MeshBuilder::AddGridTriangles(mesh, 0, static_cast<int>(columns.size()) - 1, kRows, flipped);
    mesh.RecalculateNormals();
    solid.AddGrid(mesh.positions, columns.size(), solidColumns, kSolidRowStride);
    return mesh;
}

void RiverEnd::AddWater(engine::Mesh& grid, const WaterSeam& seam) const {
    const int half = seam.columns / 2;
    const uint32_t middle = seam.row * static_cast<uint32_t>(seam.columns + 1) + static_cast<uint32_t>(half);
    const auto first = static_cast<uint32_t>(grid.positions.size());
    const float seamReach = WaterRadius(0.0f);
    // Ring `k` of row `row`: the rows along the banks' edges are the seam's halves.
    const auto vertex = [&](int row, int k) {
        const auto ring = static_cast<uint32_t>(k);
        if (k == 0 || row == 0) {
            return middle + ring;
        }
        if (row == kRows) {
            return middle - ring;
        }
        return first + static_cast<uint32_t>((row - 1) * half) + ring - 1;
    };
    for (int row = 1; row < kRows; ++row) {
        const float angle = AngleOfRow(row);
        for (int k = 1; k <= half; ++k) {
            const Vector3 offset =
                Direction(angle) * (WaterRadius(angle) * static_cast<float>(k) / static_cast<float>(half));
            grid.positions.push_back(m_centre + offset - seam.origin);
            grid.normals.push_back(Vector3::up);
            grid.uvs.push_back({(Vector3::Dot(offset, m_right) + seamReach) / kRiverTextureTile,
                                (seam.distance + Vector3::Dot(offset, m_downstream)) / kRiverTextureTile});
        }
    }
    for (int row = 0; row < kRows; ++row) {
        AddUpFacing(grid, vertex(row, 0), vertex(row, 1), vertex(row + 1, 1));
        for (int k = 1; k < half; ++k) {
            AddUpFacing(grid, vertex(row, k), vertex(row, k + 1), vertex(row + 1, k + 1));
            AddUpFacing(grid, vertex(row, k), vertex(row + 1, k + 1), vertex(row + 1, k));
        }
    }
}

}  // namespace content
