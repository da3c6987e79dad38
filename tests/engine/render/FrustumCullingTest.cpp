/*
 * Checks that meshes outside the camera's view are left out, by drawing a scene with one box and
 * reading the number of draw calls, which is then 0 or 1. The first test moves the camera and the
 * box; the second moves the vertices while the object stays put. The last needs no renderer and
 * checks the bounds of a Mesh directly, after edits and after a copy.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Vector3;

class FrustumCullingTest : public testsupport::RenderFixture {};

// The fixture's 60° camera at the origin, 16:9: five metres ahead its view
// reaches 5.13 m to either side and 2.89 m up and down; its far plane is at 1000 m.
TEST_F(FrustumCullingTest, OnlyMeshesWhoseBoundsReachIntoTheViewAreDrawn) {
    engine::Camera& camera = MakeCamera();
    engine::GameObject& box = MakeBox(Vector3::zero, Unlit({1.0f, 0.0f, 0.0f, 1.0f}));

    struct Case {
        const char* what;
        float cameraYaw;
        Vector3 position;
        Vector3 scale;
        int drawCalls;
    };
    const Vector3 unit = Vector3::one;
    for (const Case& c : {
             Case{"ahead", 0.0f, {0.0f, 0.0f, 5.0f}, unit, 1},
             Case{"behind", 0.0f, {0.0f, 0.0f, -5.0f}, unit, 0},
             Case{"past the right side", 0.0f, {9.0f, 0.0f, 5.0f}, unit, 0},
             Case{"above the top", 0.0f, {0.0f, 6.0f, 5.0f}, unit, 0},
             Case{"beyond the far plane", 0.0f, {0.0f, 0.0f, 1005.0f}, unit, 0},
             Case{"across the left side", 0.0f, {-5.2f, 0.0f, 5.0f}, unit, 1},
             Case{"around the camera, across the near plane", 0.0f, Vector3::zero, unit, 1},
             Case{
                 "centred outside but stretched into view", 0.0f, {-9.0f, 0.0f, 5.0f}, {8.0f, 1.0f, 1.0f}, 1},
             Case{"ahead of a camera turned round", 180.0f, {0.0f, 0.0f, 5.0f}, unit, 0},
             Case{"behind a camera turned round", 180.0f, {0.0f, 0.0f, -5.0f}, unit, 1},
         }) {
        // Camera and box are shared by the cases, so rotation, position and scale are all set anew
        // each time; otherwise a turned camera or a stretched box would carry over.
        camera.transform().SetRotation(engine::Quaternion::Euler(0.0f, c.cameraYaw, 0.0f));
        box.transform().SetPosition(c.position);
        box.transform().SetLocalScale(c.scale);
        RenderFrames();
        EXPECT_EQ(renderer->drawCallsLastFrame(), c.drawCalls) << c.what;
    }
}

// The object stays at the origin, out of view: only its vertices, ahead of
// the camera or behind it, decide.
TEST_F(FrustumCullingTest, MeshWhoseVerticesMoveIsCulledByWhereTheyAreNow) {
    MakeCamera();
    engine::GameObject& object = MakeBox(Vector3::zero, Unlit({0.0f, 1.0f, 0.0f, 1.0f}));
    // A reference to the mesh held by the box's own filter, so edits through it change what is
    // drawn.
    engine::Mesh& mesh = object.GetComponent<engine::MeshFilter>()->mesh();
    const auto shift = [&](float z) {
        for (Vector3& position : mesh.positions) {
            position.z += z;
        }
        // Announces the edit made straight to the public positions, so that bounds worked out for
        // the old vertices are not used again.
        mesh.MarkChanged();
    };

    struct Step {
        float shift;
        int drawCalls;
    };
    // The shifts add up: the box's centre goes to z = 5, then -5, then 5 again. The last step
    // shows that a culled mesh can come back into view.
    for (const Step& step : {Step{5.0f, 1}, Step{-10.0f, 0}, Step{10.0f, 1}}) {
        shift(step.shift);
        RenderFrames();
        EXPECT_EQ(renderer->drawCallsLastFrame(), step.drawCalls) << "after a shift of " << step.shift;
    }
}

TEST(MeshBoundsTest, FollowTheVerticesOfTheMeshAndOfItsCopies) {
    engine::Mesh mesh = engine::MeshBuilder::Box(Vector3::one);
    EXPECT_FLOAT_EQ(mesh.bounds().max.x, 0.5f);

    // Pulls one corner out from 0.5 to 3, so the largest x must now come from this vertex alone.
    mesh.positions.front().x = 3.0f;
    mesh.MarkChanged();
    EXPECT_FLOAT_EQ(mesh.bounds().max.x, 3.0f);

    engine::Mesh copy = mesh;
    copy.positions.front().x = 7.0f;
    // The copy was edited without MarkChanged and must still report 7, so it may not keep the
    // bounds already worked out for its source. The source stays at 3, which shows that the two
    // share no vertices.
    EXPECT_FLOAT_EQ(copy.bounds().max.x, 7.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().max.x, 3.0f);
}

}  // namespace
