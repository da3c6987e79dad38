#include "content/levels/Hinterland.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "content/levels/GroundSlabs.h"
#include "content/levels/Landform.h"
#include "content/levels/RiverEnd.h"
#include "content/levels/RiverStations.h"
#include "content/visuals/Paint.h"
#include "engine/core/GameObject.h"

namespace content {

namespace {

using engine::Vector3;

// Drawn only where some of a cell (a corner or its middle) is not covered by
// the ground already made, and all of it lies this far beyond the river's walls, so that it
// never shows through the water. Where that ground lies, the grid takes its
// height (under it), so the two meet without a step.
constexpr float kNearest = 0.5f;
// Under the banks' ground where the two overlap.
constexpr float kBelowBanks = 0.5f;
// The river's stations are not walked here, only its centre line.
constexpr float kStationSpacing = 10.0f;

struct Shape {
    RiverStations river;
    RiverEnd mouth;
    float water;       // the lowest water level of the river
    float bankHeight;  // the lowest bank, which keeps the floodplain low
};

Shape ShapeOf(const std::vector<RiverPoint>& centreLine) {
    const auto lowest = [&centreLine](auto value) {
        float least = value(centreLine.front());
        for (const RiverPoint& point : centreLine) {
            least = std::min(least, value(point));
        }
        return least;
    };
    return {RiverStations(centreLine, kStationSpacing), RiverEnd::Mouth(centreLine),
            lowest([](const RiverPoint& p) { return p.position.y; }),
            lowest([](const RiverPoint& p) { return p.bankHeight; })};
}

// Metres beyond the walls of the river and round its ends.
float Beyond(const Shape& shape, const Vector3& point) {
    return std::min(shape.river.DistanceBeyondBanks(point), shape.mouth.DistanceBeyondShore(point)) -
           RiverBuilder::kBankThickness;
}

bool Overlaps(const engine::Bounds& box, const Vector3& corner, const Vector3& opposite) {
    return corner.x <= box.max.x && opposite.x >= box.min.x && corner.z <= box.max.z &&
           opposite.z >= box.min.z;
}

}  // namespace

void Hinterland::Build(const std::vector<RiverPoint>& centreLine, const Landform& land,
                       const engine::Bounds& level, GroundSlabs& solid) {
    const Shape shape = ShapeOf(centreLine);
    engine::Bounds area = level;
    area.min -= Vector3(RiverBuilder::kGroundMargin, 0.0f, RiverBuilder::kGroundMargin);
    area.max += Vector3(RiverBuilder::kGroundMargin, 0.0f, RiverBuilder::kGroundMargin);
    const int columns = std::max(1, static_cast<int>(std::ceil(area.size().x / kCellSize)));
    const int rows = std::max(1, static_cast<int>(std::ceil(area.size().z / kCellSize)));
    engine::Mesh mesh;
    std::vector<bool> covered;  // by the ground made before
    std::vector<bool> nearRiver;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            Vector3 point{area.min.x + static_cast<float>(column) * kCellSize, shape.water,
                          area.min.z + static_cast<float>(row) * kCellSize};
            const float beyond = Beyond(shape, point);
            const std::optional<float> banks = solid.TopAt(point);
            point.y = banks.value_or(point.y + land.Height(point, shape.bankHeight, beyond)) - kBelowBanks;
            mesh.positions.push_back(point);
            mesh.colors.push_back(land.ColourAt(point, beyond));
            nearRiver.push_back(beyond < kNearest);
            covered.push_back(nearRiver.back() || banks.has_value());
        }
    }
    // Rows run along +z and columns along +x: this winding faces up.
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t row = 0; row < static_cast<uint32_t>(rows); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(columns); ++column) {
            const uint32_t a = row * stride + column;
            const uint32_t b = a + stride;
            const std::array<uint32_t, 4> corners = {a, a + 1, b, b + 1};
            const std::vector<Vector3>& at = mesh.positions;
            if (std::ranges::any_of(corners, [&](uint32_t i) { return nearRiver[i]; }) ||
                (std::ranges::all_of(corners, [&](uint32_t i) { return covered[i]; }) &&
                 solid.TopAt((at[a] + at[b + 1]) * 0.5f))) {
                continue;
            }
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
            if (Overlaps(level, at[a], at[b + 1])) {
                solid.AddCell(at[a], at[a + 1], at[b], at[b + 1]);
            }
        }
    }
    mesh.RecalculateNormals();
    PaintVertexColours(engine::GameObject::Create("Hinterland"), std::move(mesh));
}

}  // namespace content
