#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {
class Transform;
}

namespace content {

// The solid part of the land: a thick box under each cell of a ground grid,
// its top on the cell. Boxes rather than the ground's own triangles, because
// a body whose turning is held back (the kayak's is, hard) loses little of
// its fall to a contact at one corner and sinks through a surface without
// thickness; a box pushes it back out of its volume. The drawn ground stays
// the smooth mesh; the boxes overlap a little, so no seam lets anything
// through.
class GroundSlabs {
public:
    static constexpr float kThickness = 1.5f;  // metres under the ground's surface
    static constexpr float kOverlap = 0.3f;    // metres each box reaches past its cell, all round

    // The boxes go on objects under `parent`.
    explicit GroundSlabs(engine::Transform& parent);

    // The cell with corners `a`, `b` on one row and `c`, `d` beside them on
    // the next; a cell without area is left out.
    void AddCell(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                 const engine::Vector3& d);
    // The cells of a grid of rows of `columns` points each, between the
    // listed columns (ascending) and between every `rowStride`-th row (and
    // the last), so that flat or gently curved land takes few boxes.
    void AddGrid(const std::vector<engine::Vector3>& points, size_t columns,
                 std::span<const size_t> solidColumns, size_t rowStride);

    // The height of the highest top of the boxes made so far under or over
    // `point`, if any lies there (a ray cast: costs a few microseconds).
    std::optional<float> TopAt(const engine::Vector3& point) const;

    size_t count() const { return m_count; }

private:
    engine::Transform& m_parent;
    std::shared_ptr<engine::PhysicMaterial> m_turf;
    size_t m_count = 0;
};

}  // namespace content
