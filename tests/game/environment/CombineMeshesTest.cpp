/*
 * Lets CombineMeshes merge a small tree of boxes and compares the result with world positions
 * noted beforehand. The root is moved, turned and scaled on purpose, so a merge that ignored any
 * of these would put the boxes in the wrong place. One test covers the default, where merged
 * pieces are switched off, and the other the option that keeps their colliders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/CombineMeshes.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A turned, scaled root under a parent, with a piece, a piece of that piece,
// an inactive piece and a bare collider.
class CombineMeshesTest : public testsupport::GameFixture {
protected:
    // The root's scale of 2 doubles the local offsets: Rock lies 2 units to the side of the root
    // and Pebble 2 units above Rock. Hidden has a mesh but is inactive, and Bare has a collider
    // but no mesh, so neither adds to the merged mesh.
    void SetUp() override {
        parent = &GameObject::Create("Scenery");
        root = &GameObject::Create("Rocks", parent->transform());
        root->transform().SetPosition({10.0f, 0.0f, 5.0f});
        root->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        root->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        root->AddComponent<engine::MeshFilter>();
        root->AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>("Rock"));
        rock = &Piece("Rock", root->transform(), {1.0f, 0.0f, 0.0f});
        pebble = &Piece("Pebble", rock->transform(), {0.0f, 1.0f, 0.0f});
        Piece("Hidden", root->transform(), {0.0f, 0.0f, 1.0f}).SetActive(false);
        bare = &GameObject::Create("Bare", root->transform());
        bare->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
        bare->AddComponent<engine::BoxCollider>();
        // World positions have to be noted now, because merging moves the root and may switch the
        // pieces off.
        rockAt = rock->transform().position();
        pebbleAt = pebble->transform().position();
        bareAt = bare->transform().position();
    }

    static GameObject& Piece(const char* name, engine::Transform& under, const Vector3& at) {
        GameObject& piece = GameObject::Create(name, under);
        piece.transform().SetLocalPosition(at);
        piece.AddComponent<engine::MeshFilter>().SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({0.5f, 0.5f, 0.5f})));
        piece.AddComponent<engine::MeshRenderer>();
        piece.AddComponent<engine::BoxCollider>();
        return piece;
    }

    // The merged mesh's box, as drawn by the root.
    engine::Bounds Merged() const {
        return root->GetComponent<engine::MeshFilter>()->sharedMesh()->CalculateBounds();
    }

    GameObject* parent = nullptr;
    GameObject* root = nullptr;
    GameObject* rock = nullptr;
    GameObject* pebble = nullptr;
    GameObject* bare = nullptr;
    Vector3 rockAt, pebbleAt, bareAt;
};

TEST_F(CombineMeshesTest, TheActivePiecesDrawAsOneMeshWhereTheyWereAndAreSwitchedOff) {
    const size_t boxVertices = engine::MeshBuilder::Box({0.5f, 0.5f, 0.5f}).vertexCount();
    root->AddComponent<CombineMeshes>();
    Frames(3);
    EXPECT_EQ(root->transform().parent(), &parent->transform());
    EXPECT_EQ(root->transform().position(), Vector3::zero);
    ASSERT_TRUE(root->GetComponent<engine::MeshFilter>()->sharedMesh());
    // Two boxes' worth of vertices: Rock and Pebble, the latter found although it is a child of a
    // piece and not of the root.
    EXPECT_EQ(root->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 2 * boxVertices)
        << "the inactive piece stays out";
    const engine::Bounds merged = Merged();
    // Only x and z are compared here; the height is checked more exactly below.
    for (const Vector3& centre : {rockAt, pebbleAt}) {
        EXPECT_LE(merged.min.x, centre.x);
        EXPECT_GE(merged.max.x, centre.x);
        EXPECT_LE(merged.min.z, centre.z);
        EXPECT_GE(merged.max.z, centre.z);
    }
    // The centres are 2 apart and each box is 0.5 times 2, or 1 high, so half a box above and half
    // below make 3 in all.
    EXPECT_NEAR(merged.size().y, pebbleAt.y - rockAt.y + 1.0f, 1e-4f)
        << "half-metre boxes at the root's scale of 2";
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_FALSE(pebble->activeSelf());
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(CombineMeshesTest, KeptCollidersStayWhereThePiecesWereWithoutTheirLooks) {
    // The option is set before the first frame, ahead of the merge.
    root->AddComponent<CombineMeshes>().m_leaveCollidersEnabled = true;
    Frames(3);
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_NE(rock->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(rock->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_EQ(rock->GetComponent<engine::MeshRenderer>(), nullptr);
    // Children are carried along when their root moves, so each piece has to be put back at its
    // old world position, Bare included although it had no mesh to merge. The small tolerance
    // allows for rounding in the transforms.
    for (const auto& [piece, was] :
         {std::pair{rock, rockAt}, std::pair{pebble, pebbleAt}, std::pair{bare, bareAt}}) {
        EXPECT_NEAR(Vector3::Distance(piece->transform().position(), was), 0.0f, 1e-4f) << piece->name();
    }
}

}  // namespace
