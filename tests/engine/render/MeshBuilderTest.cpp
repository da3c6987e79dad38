/*
 * Checks the geometry that MeshBuilder makes: which way triangles face, how large shapes are, how
 * a section is swept along a path and how parts are merged. ExpectOutwardFacing walks the
 * triangles and normals of one closed shape for the first test. The others compare bounds, counts
 * and chosen vertices with values worked out by hand, so they also fix the order in which vertices
 * are laid out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// Every front face (clockwise, left-handed) of a closed shape around the
// origin looks away from the origin, and every normal has unit length.
void ExpectOutwardFacing(const Mesh& mesh, const std::string& name) {
    // A failed ASSERT leaves only this function, so the caller still goes on to the next shape.
    ASSERT_FALSE(mesh.indices.empty()) << name;
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3& a = mesh.positions[mesh.indices[i]];
        const Vector3& b = mesh.positions[mesh.indices[i + 1]];
        const Vector3& c = mesh.positions[mesh.indices[i + 2]];
        // For a = (0,1,0), b = (0,1,1), c = (1,1,0) the cross product is (0,1,0), and its dot
        // product with the triangle's middle is 1: outwards. Swapping b and c would give -1.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // Such a triangle has no direction; its dot product would be about 0 and fail the check
        // below.
        if (face.SqrMagnitude() < 1e-10f) {
            continue;  // the poles' collapsed triangles
        }
        ASSERT_GT(Vector3::Dot(face, (a + b + c) / 3.0f), 0.0f) << name << " triangle " << i / 3;
    }
    for (const Vector3& normal : mesh.normals) {
        ASSERT_NEAR(normal.Magnitude(), 1.0f, 1e-4f) << name;
    }
}

TEST(MeshBuilderTest, ClosedShapesFaceOutwards) {
    // The facing check compares with the direction from the origin, so it suits these shapes but
    // not a torus, whose inner side faces its own centre.
    const std::pair<std::string, Mesh> shapes[] = {
        {"box", MeshBuilder::Box({1.0f, 2.0f, 3.0f})},
        {"sphere", MeshBuilder::Sphere(1.0f, 12, 8)},
        {"capsule", MeshBuilder::Capsule(0.5f, 3.0f, 12, 8)},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 12)},
    };
    for (const auto& [name, mesh] : shapes) {
        ExpectOutwardFacing(mesh, name);
    }
}

TEST(MeshBuilderTest, ShapesSpanTheirSizes) {
    struct Case {
        std::string name;
        Mesh mesh;
        Vector3 size;
    };
    // The capsule's height of 3 includes its round ends. The torus is 2 * (1 + 0.25) = 2.5 wide
    // and 2 * 0.25 = 0.5 high, so its first radius runs to the middle of the tube.
    const Case cases[] = {
        {"box", MeshBuilder::Box({1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f}},
        {"capsule", MeshBuilder::Capsule(0.5f, 3.0f, 16, 8), {1.0f, 3.0f, 1.0f}},
        {"torus", MeshBuilder::Torus(1.0f, 0.25f, 16, 8), {2.5f, 0.5f, 2.5f}},
        {"grid", MeshBuilder::Grid(4.0f, 6.0f, 2, 3), {4.0f, 0.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        const Vector3 size = c.mesh.CalculateBounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
    }
    const Mesh grid = MeshBuilder::Grid(4.0f, 6.0f, 2, 3);
    // Cells share their corners: 2 by 3 cells need 3 * 4 = 12 vertices, and two triangles per cell
    // make 12.
    EXPECT_EQ(grid.vertexCount(), 3u * 4u);
    EXPECT_EQ(grid.triangleCount(), 2u * 3u * 2u);
}

TEST(MeshBuilderTest, StripSweepsTheSectionAlongThePathAndShowsItsTop) {
    // A river bed from the left bank to the right bank, along a bend.
    const std::vector<Vector3> path{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 20.0f}};
    // x is the offset across the path and y the height. Listing the points from left to right is
    // what makes the upper side the visible one.
    const std::vector<Vector2> bed{{-5.0f, 2.0f}, {-4.0f, 0.0f}, {4.0f, 0.0f}, {5.0f, 2.0f}};

    const Mesh strip = MeshBuilder::Strip(path, bed);

    ASSERT_EQ(strip.vertexCount(), path.size() * bed.size());
    // The points of the section follow each other at each path point, so 0 to 3 belong to the
    // start, where the path runs along z and the section's x is the world's x.
    EXPECT_EQ(strip.positions[0], Vector3(-5.0f, 2.0f, 0.0f));
    EXPECT_EQ(strip.positions[2], Vector3(4.0f, 0.0f, 0.0f));
    // The second texture coordinate is the distance along the path: 10 for the first leg and the
    // root of 10² + 10² for the diagonal, about 24.14.
    EXPECT_FLOAT_EQ(strip.uvs.back().y, 10.0f + std::sqrt(200.0f));
    for (size_t i = 0; i < strip.indices.size(); i += 3) {
        const Vector3& a = strip.positions[strip.indices[i]];
        const Vector3 face = Vector3::Cross(strip.positions[strip.indices[i + 1]] - a,
                                            strip.positions[strip.indices[i + 2]] - a);
        EXPECT_GT(face.y, 0.0f) << "triangle " << i / 3 << " faces down";
    }
}

TEST(MeshBuilderTest, CombinePlacesEveryPartByItsMatrix) {
    const Mesh box = MeshBuilder::Box();
    const Mesh grid = MeshBuilder::Grid(1.0f, 1.0f, 1, 1);
    // Half a turn about z, then 10 along x. The turn flips the grid's normals and swaps its left
    // and right edges.
    const engine::Matrix4x4 moved = engine::Matrix4x4::TRS(
        {10.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 0.0f, 180.0f), Vector3::one);

    const Mesh merged = MeshBuilder::Combine({{&box, engine::Matrix4x4::identity}, {&grid, moved}});

    // These sizes must hold before the lines below index into the merged arrays.
    ASSERT_EQ(merged.vertexCount(), box.vertexCount() + grid.vertexCount());
    ASSERT_EQ(merged.indices.size(), box.indices.size() + grid.indices.size());
    // The grid's vertices come after the box's, so its indices must be raised by the box's vertex
    // count or they would point into the box.
    EXPECT_EQ(merged.indices[box.indices.size()], grid.indices[0] + box.vertexCount());
    const Vector3 gridNormal = merged.normals[box.vertexCount()];
    EXPECT_NEAR(gridNormal.y, -1.0f, 1e-5f) << "turned upside down with its part";
    // The grid's first vertex lies at x = -0.5; the half turn takes it to 0.5 and the move to
    // 10.5. Moving before turning would give -9.5.
    EXPECT_NEAR(merged.positions[box.vertexCount()].x, 10.0f + 0.5f, 1e-5f);
}

}  // namespace
