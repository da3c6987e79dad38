/*
 * Builds rivers from short centre lines and probes the result with ray casts, mesh vertices and
 * thrown kayaks. One line narrows midway, one turns back beside itself, and others are straight or
 * bend steadily. The fixture creates a River, lets the builder shape it and gathers the scenery's
 * vertices in world space, so tests can ask whether anything stands over the bed. Layers keep the
 * questions apart: the river layer finds the bed, the water layer the surface. The kayak tests run
 * physics steps, 50 to the second, and judge where the boat ends up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/ProjectLayers.h"
#include "content/levels/LevelDescription.h"
#include "content/levels/RiverBuilder.h"
#include "content/levels/RiverWater.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/devtools/Autopilot.h"
#include "game/environment/RiverMeshModifier.h"
#include "game/environment/Water.h"
#include "game/kayak/River.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelThemeType;
using content::RiverPoint;
using engine::GameObject;
using engine::Vector3;

constexpr float kWideWidth = 14.0f;
constexpr float kNarrowWidth = 8.0f;

// 160 m down +z, 14 m wide, narrowing to 8 m between 60 and 100.
float NarrowingWidthAt(float z) {
    // Rises from 0 to 1 over 40..60 and falls back over 100..120. At z = 50 it is 0.5 - 0 = 0.5,
    // giving 11 m; at 80 it is 1, giving 8 m; at 110 it is 1 - 0.5, giving 11 m again; past 120
    // the two terms cancel and the river is 14 m wide.
    const float narrowing =
        engine::Mathf::InverseLerp(40.0f, 60.0f, z) - engine::Mathf::InverseLerp(100.0f, 120.0f, z);
    return engine::Mathf::Lerp(kWideWidth, kNarrowWidth, narrowing);
}

std::vector<RiverPoint> NarrowingRiver() {
    std::vector<RiverPoint> line;
    for (float z = -10.0f; z <= 150.0f; z += 5.0f) {
        line.push_back({{0.0f, 0.0f, z}, NarrowingWidthAt(z), 3.0f});
    }
    return line;
}

// Down 30 m, round a half turn of 12 m radius and 30 m back up beside itself:
// the inner banks' land has only 12 m between the two walls.
std::vector<RiverPoint> Hairpin() {
    std::vector<RiverPoint> line;
    for (float z = 0.0f; z < 30.0f; z += 3.0f) {
        line.push_back({{0.0f, 0.0f, z}, 10.0f, 3.0f});
    }
    // The turn runs from (0, 30) through (12, 42) at step 6 to (24, 30) in x and z. The straight
    // before it stops at z = 27 and the one after starts there, so no point is doubled at the
    // joints.
    for (int step = 0; step <= 12; ++step) {
        const float angle = engine::Mathf::PI * static_cast<float>(step) / 12.0f;
        line.push_back(
            {{12.0f - 12.0f * std::cos(angle), 0.0f, 30.0f + 12.0f * std::sin(angle)}, 10.0f, 3.0f});
    }
    for (float z = 27.0f; z >= 0.0f; z -= 3.0f) {
        line.push_back({{24.0f, 0.0f, z}, 10.0f, 3.0f});
    }
    return line;
}

// Keeps the order of the local vertices, which matters where two builds are compared element by
// element.
std::vector<Vector3> WorldVertices(const GameObject& object, const std::vector<Vector3>& local) {
    std::vector<Vector3> world;
    world.reserve(local.size());
    for (const Vector3& vertex : local) {
        world.push_back(object.transform().TransformPoint(vertex));
    }
    return world;
}

// Whether the river's own bed lies under (or over) the point.
bool IsOverTheRiver(const Vector3& point) {
    engine::RaycastHit hit;
    // The ray starts at y = 200 and reaches y = -200, so the point's own height plays no part. The
    // mask holds the river layer alone, so scenery or water above the bed cannot answer in its
    // place.
    return engine::Physics::Raycast({point.x, 200.0f, point.z}, Vector3::down, hit, 400.0f,
                                    1u << content::kRiverLayer);
}

class RiverBuilderTest : public testsupport::KayakFixture {
protected:
    River& BuildRiver(const std::vector<RiverPoint>& line, LevelThemeType landscape = LevelThemeType::Jungle,
                      int levelIndex = 1) {
        // Build is not handed the river, so the component has to exist before the call.
        River& river = GameObject::Create("River").AddComponent<River>();
        content::RiverBuilder::Build(line, landscape, levelIndex);
        return river;
    }

    // Every vertex drawn or solid beyond the banks: the scenery and its rocks.
    static std::vector<Vector3> SceneryVertices() {
        // Finds its objects by the names BankScenery and BankRocks. If the builder names them
        // differently the list comes back empty, and a test that only looks for faults in it would
        // pass; callers need a check that it is filled.
        std::vector<Vector3> vertices;
        for (const engine::MeshFilter* filter : engine::Object::FindObjectsOfType<engine::MeshFilter>()) {
            const GameObject& object = filter->gameObject();
            if (object.transform().parent() != nullptr &&
                object.transform().parent()->gameObject().name() == "BankScenery") {
                const auto world = WorldVertices(object, filter->sharedMesh()->positions);
                vertices.insert(vertices.end(), world.begin(), world.end());
            }
        }
        for (const engine::MeshCollider* rocks : engine::Object::FindObjectsOfType<engine::MeshCollider>()) {
            if (rocks->name() == "BankRocks") {
                const auto world = WorldVertices(rocks->gameObject(), rocks->vertices());
                vertices.insert(vertices.end(), world.begin(), world.end());
            }
        }
        return vertices;
    }
};

TEST_F(RiverBuilderTest, TheWaterCoversTheRiverInTheRiversMaterialAndRidesOnlyWhereItRunsNarrow) {
    // Opened before the river is built, so warnings from the build count as well as those from the
    // steps.
    engine::LogCapture log;
    River& river = BuildRiver(NarrowingRiver());
    // With waves off, any height left in the water's vertices comes from the shape of the river
    // itself.
    river.m_waveHeight = 0.0f;
    Steps(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<RiverMeshModifier>().empty())
        << "the shaping objects are gone";
    const auto waters = engine::Object::FindObjectsOfType<Water>();
    // A last, shorter stretch still needs a chunk of its own, hence the rounding up.
    EXPECT_EQ(waters.size(), static_cast<size_t>(std::ceil(160.0f / content::RiverWater::kChunkLength)));
    float highestWide = 0.0f;
    float highestNarrow = 0.0f;
    for (const Water* water : waters) {
        const auto& material = water->GetComponent<engine::MeshRenderer>()->material();
        EXPECT_EQ(material->color, content::LandscapeLookOf(LevelThemeType::Jungle).water);
        EXPECT_EQ(material->texture, river.m_riverMaterial->texture);
        EXPECT_NE(water->gameObject().layer(), content::kRiverLayer);
        for (const Vector3& vertex : WorldVertices(
                 water->gameObject(), water->GetComponent<engine::MeshFilter>()->sharedMesh()->positions)) {
            // Both ranges stay 2 m clear of the places where the width starts or stops changing,
            // so a vertex in between, at z = 50 say, counts as neither.
            const bool narrow = vertex.z > 62.0f && vertex.z < 98.0f;
            const bool wide = vertex.z < 38.0f || vertex.z > 122.0f;
            highestNarrow = narrow ? std::max(highestNarrow, vertex.y) : highestNarrow;
            // The absolute value makes a dip count as much as a crest: wide water has to be flat,
            // not just low.
            highestWide = wide ? std::max(highestWide, std::fabs(vertex.y)) : highestWide;
            // The boats float on the bed alone, rough water or not.
            if (narrow && vertex.y > 0.05f) {
                EXPECT_NEAR(River::GetWaterLevel({vertex.x, 1.0f, vertex.z}), 0.0f, 1e-4f);
            }
        }
    }
    EXPECT_LT(highestWide, 1e-3f);
    EXPECT_GT(highestNarrow, 0.05f);
    EXPECT_LT(highestNarrow, 0.2f);
    // Wall to wall, the water's colliders answer ray casts and touch nothing.
    const int water = content::kWaterLayer;
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(water, 0));
    for (float z = -9.0f; z < 150.0f; z += 7.0f) {
        // Scaled by the width at this z, so the outer rays stay just inside the walls: at z = 80
        // the half width is 4 m and they fall at 3.96 m.
        for (float across : {-0.99f, -0.5f, 0.0f, 0.5f, 0.99f}) {
            engine::RaycastHit hit;
            const float halfWidth = NarrowingWidthAt(z) * 0.5f;
            EXPECT_TRUE(engine::Physics::Raycast({across * halfWidth, 5.0f, z}, Vector3::down, hit, 10.0f,
                                                 1u << water))
                << across << ", " << z;
        }
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct SceneryCase {
    const char* name;
    bool hairpin;
    LevelThemeType landscape;
};

class BankSceneryTest : public RiverBuilderTest, public ::testing::WithParamInterface<SceneryCase> {};

TEST_P(BankSceneryTest, NothingBeyondTheBanksStandsOverTheRiver) {
    const SceneryCase& c = GetParam();
    BuildRiver(c.hairpin ? Hairpin() : NarrowingRiver(), c.landscape);
    Steps(1);
    const std::vector<Vector3> vertices = SceneryVertices();
    // Guards the count below, which would be zero for an empty list too.
    EXPECT_GT(vertices.size(), 10000u);
    size_t over = 0;
    for (const Vector3& vertex : vertices) {
        // Counted rather than expected one by one, so a misplaced rock gives a single failure with
        // a number instead of one for each vertex.
        over += IsOverTheRiver(vertex) ? 1 : 0;
    }
    EXPECT_EQ(over, 0u);
}

INSTANTIATE_TEST_SUITE_P(Landscapes, BankSceneryTest,
                         ::testing::Values(SceneryCase{"JungleNarrowing", false, LevelThemeType::Jungle},
                                           SceneryCase{"WinterNarrowing", false, LevelThemeType::Winter},
                                           SceneryCase{"VolcanicNarrowing", false, LevelThemeType::Volcanic},
                                           SceneryCase{"SwampNarrowing", false, LevelThemeType::Swamp},
                                           SceneryCase{"JungleHairpin", true, LevelThemeType::Jungle},
                                           SceneryCase{"VolcanicHairpin", true, LevelThemeType::Volcanic}),
                         [](const ::testing::TestParamInfo<SceneryCase>& info) { return info.param.name; });

TEST_F(RiverBuilderTest, ALevelLooksTheSameEveryTimeAndAnotherLevelDiffers) {
    const auto sceneryOf = [this](int levelIndex) {
        // The level index is captured by value because the scene's builder is a stored callback,
        // run when the scene is loaded.
        engine.scenes().Register("River" + std::to_string(levelIndex), [this, levelIndex] {
            BuildRiver(NarrowingRiver(), LevelThemeType::Swamp, levelIndex);
        });
        engine::SceneManager::LoadScene("River" + std::to_string(levelIndex));
        Steps(1);
        return SceneryVertices();
    };
    // Level 4 is loaded twice and must match exactly, vertex for vertex and in the same order.
    // Level 9 has the same line and landscape, so only the index can make it differ.
    const std::vector<Vector3> first = sceneryOf(4);
    EXPECT_EQ(sceneryOf(4), first);
    EXPECT_NE(sceneryOf(9), first);
}

// A steady bend of 10 degrees at each point: on either bank, two walls meet
// face to face, so the outside of the bend leaves no slot between them for a
// bow to wedge into.
TEST_F(RiverBuilderTest, BankWallsMeetInABendWithoutANotch) {
    constexpr float kWidth = 12.0f;
    constexpr float kTurn = 10.0f * engine::Mathf::Deg2Rad;
    std::vector<RiverPoint> bend;
    Vector3 at = Vector3::zero;
    for (int i = 0; i < 12; ++i) {
        bend.push_back({at, kWidth, 3.0f});
        // The first segment heads straight down +z and each later one turns 10 degrees further, 5
        // m at a time.
        const float heading = kTurn * static_cast<float>(i);
        at += Vector3{std::sin(heading), 0.0f, std::cos(heading)} * 5.0f;
    }
    BuildRiver(bend);
    // From a centre-line point along the bisector of its two segments' sides.
    const float toTheWall = kWidth * 0.5f / std::cos(kTurn * 0.5f);
    // The end points are left out: with a neighbour on one side only, they have no bend to
    // measure.
    for (size_t i = 1; i + 1 < bend.size(); ++i) {
        const Vector3 along = ((bend[i].position - bend[i - 1].position).Normalized() +
                               (bend[i + 1].position - bend[i].position).Normalized())
                                  .Normalized();
        for (float side : {-1.0f, 1.0f}) {
            engine::RaycastHit hit;
            // Turns the direction of travel by a quarter in the ground plane: along (0, 0, 1)
            // gives (1, 0, 0), the right bank, and a side of -1 the left.
            ASSERT_TRUE(engine::Physics::Raycast(bend[i].position + Vector3{0.0f, 0.5f, 0.0f},
                                                 Vector3{along.z, 0.0f, -along.x} * side, hit, 20.0f));
            // The expected distance is 6 / cos(5 degrees), about 6.023 m. A slot between the walls
            // would let the ray run further, and a wall only 6 m away would already miss the
            // tolerance.
            EXPECT_NEAR(hit.distance, toTheWall, 0.02f)
                << "point " << i << (side < 0.0f ? " left" : " right");
        }
    }
}

// Thrown bow first at a bank, as a barrel or a boost can throw it, the
// kayak does not stick there: paddling on, it slides round along the wall
// and goes on down the river.
TEST_F(RiverBuilderTest, AKayakDrivenBowFirstIntoABankTurnsAwayAndGoesOn) {
    std::vector<RiverPoint> straight;
    for (float z = -20.0f; z <= 120.0f; z += 10.0f) {
        straight.push_back({{0.0f, 0.0f, z}, kWideWidth, 3.0f});
    }
    BuildRiver(straight);
    for (float heading : {-90.0f, -75.0f, 90.0f}) {
        // Starts 4 m off the centre line on the side it faces, 3 m from the bank, so it meets the
        // wall almost at once.
        SpawnKayak({heading < 0.0f ? -4.0f : 4.0f, 0.3f, 10.0f});
        Body().transform().SetRotation(engine::Quaternion::Euler(0.0f, heading, 0.0f));
        // Set after the rotation, because the velocity follows the new forward direction.
        Body().SetVelocity(Body().transform().forward() * 5.0f);
        Race();
        Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = {{0.0f, 0.0f, -20.0f},
                                                                             {0.0f, 0.0f, 120.0f}};
        // Twelve seconds to come free and cover the 20 m from z = 10 to 30, with the autopilot
        // steering for the centre line.
        Steps(12 * 50);
        EXPECT_GT(Body().transform().position().z, 30.0f) << "thrown at " << heading << " degrees";
        // The kayak and the game manager are both reached through a single instance, so both go,
        // and a step passes, before the next heading spawns again.
        engine::Object::Destroy(Player::Instance()->gameObject());
        engine::Object::Destroy(GameManager::Instance()->gameObject());
        Steps(1);
    }
}

// Thrown at a wall, or thrown up by a burst that would land it on a wall top,
// the kayak comes back into the river: the boulders on the wall tops are solid
// and leave it nowhere to rest, and they start where the water ends.
TEST_F(RiverBuilderTest, TheBanksKeepAThrownKayakInTheRiverAndTheirRocksLeaveTheWaterFree) {
    constexpr float kHalfWidth = kWideWidth * 0.5f;
    std::vector<RiverPoint> straight;
    for (float z = -20.0f; z <= 120.0f; z += 10.0f) {
        straight.push_back({{0.0f, 0.0f, z}, kWideWidth, 3.0f});
    }
    BuildRiver(straight);
    int rocksHit = 0;
    // 40 places, two sides and four heights make 320 rays. The low ones meet the walls and the
    // high ones can pass over them to the boulders; a ray that hits nothing is not a failure.
    for (float z = 0.0f; z < 100.0f; z += 2.5f) {
        for (float side : {-1.0f, 1.0f}) {
            for (float height : {0.5f, 2.0f, 3.2f, 3.5f}) {
                engine::RaycastHit hit;
                if (engine::Physics::Raycast({0.0f, height, z}, {side, 0.0f, 0.0f}, hit, 20.0f)) {
                    // Ray casts meet a wall's box within half a centimetre of its face.
                    EXPECT_GE(hit.distance, kHalfWidth - 0.01f) << hit.collider->name();
                    rocksHit += hit.collider->name() == "BankRocks" ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(rocksHit, 100) << "above the walls, the boulders";
    SpawnKayak({0.0f, 0.3f, 10.0f});
    Race();
    struct Throw {
        Vector3 velocity;
        Vector3 burst;  // a force for one second, like a geyser's but stronger than any level's
    };
    const Throw throws[] = {{{9, 3, 2}, Vector3::zero},
                            {{-9, 3, 2}, Vector3::zero},
                            {Vector3::zero, {8, 35, 0}},
                            {Vector3::zero, {-8, 35, 0}}};
    // One kayak serves all four throws. Setting the velocity, even to zero, also wipes out the
    // speed left from the throw before.
    for (const Throw& thrown : throws) {
        Body().transform().SetPosition({0.0f, 0.3f, 20.0f});
        Body().SetVelocity(thrown.velocity);
        // Eight seconds in all: the burst pushes during the first, and the other seven leave time
        // to come down and slide back.
        for (int step = 0; step < 400; ++step) {
            if (step < 50) {
                Body().AddForce(thrown.burst);
            }
            Steps(1);
        }
        const Vector3 at = Body().transform().position();
        EXPECT_LT(std::fabs(at.x), kHalfWidth) << thrown.velocity.x << ", " << thrown.burst.x;
        // Being between the banks is not enough: the height limit also rules out a kayak that is
        // still perched above the water.
        EXPECT_LT(at.y, 1.0f) << thrown.velocity.x << ", " << thrown.burst.x;
    }
}

}  // namespace
