/*
 * Times a single raycast and whole physics steps, on a small river scene and on the level-sized
 * one. Each benchmark builds its scene and runs one frame before its timed loop, so the set-up is
 * not measured. In the level-sized scene a step casts rays from the positions read after the
 * previous frame, adds forces from the hits, runs a frame and reads the positions again. The
 * engine and bare-Bullet versions share the numbers and the final check, so their times can be
 * compared.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/physics/BareLevelScene.h"
#include "bench/physics/LevelScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/StandardModules.h"

namespace {

using namespace engine;

constexpr int kRiverLayer = 8;
constexpr float kStep = 0.02f;

// A 200 m x 20 m river bed of 4,000 triangles with a gentle wave, along +z.
void BuildRiver() {
    LayerMask::SetLayerName(kRiverLayer, "River");
    constexpr int kAlong = 100;
    constexpr int kAcross = 20;
    std::vector<Vector3> vertices;
    for (int z = 0; z <= kAlong; ++z) {
        for (int x = 0; x <= kAcross; ++x) {
            const float fz = 2.0f * static_cast<float>(z);
            vertices.push_back({static_cast<float>(x) - 10.0f, 0.2f * std::sin(fz * 0.3f), fz});
        }
    }
    std::vector<uint32_t> indices;
    for (uint32_t z = 0; z < kAlong; ++z) {
        for (uint32_t x = 0; x < kAcross; ++x) {
            // Each row holds kAcross + 1 = 21 vertices, so b is the vertex 21 places on, straight
            // across the cell from a in z.
            const uint32_t a = z * (kAcross + 1) + x;
            const uint32_t b = a + kAcross + 1;
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    GameObject& river = GameObject::Create("river");
    river.SetLayer(kRiverLayer);
    river.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
}

// Places spheres in diagonal rows of ten, x from -7 to 6.5, each 3 m further along z than the
// last. The returned pointers are borrowed from the game objects and must not be used after the
// engine that holds the scene is gone.
std::vector<Rigidbody*> FloatingSpheres(int count) {
    std::vector<Rigidbody*> spheres;
    for (int i = 0; i < count; ++i) {
        GameObject& sphere = GameObject::Create("float");
        sphere.transform().SetPosition(
            {static_cast<float>(i % 10) * 1.5f - 7.0f, 0.6f, 10.0f + 3.0f * static_cast<float>(i)});
        sphere.AddComponent<SphereCollider>().SetRadius(0.4f);
        spheres.push_back(&sphere.AddComponent<Rigidbody>());
    }
    return spheres;
}

// One short downward ray onto the river, as the floating objects cast them.
void BM_RiverRaycast(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    InstallStandardModules(engine);
    BuildRiver();
    FloatingSpheres(50);
    engine.RunFrame(kStep);
    // Looks the layer up by the name that BuildRiver gave it, so it must come after that call. The
    // mask keeps the rays from reporting the spheres, which are not put on this layer.
    const uint32_t river = LayerMask::GetMask({"River"});
    std::vector<Vector3> origins;
    for (int i = 0; i < 1024; ++i) {
        // The origins stay above the bed: x runs from -9 to 9 and z from 0 to about 194. From y =
        // 1 a ray of length 2 ends at y = -1, below the lowest bed point at -0.2. Varying the
        // place keeps the loop from repeating a single query.
        origins.push_back({static_cast<float>(i % 37) * 0.5f - 9.0f, 1.0f, static_cast<float>(i) * 0.19f});
    }
    size_t next = 0;
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(origins[next], Vector3::down, hit, 2.0f, river));
        next = (next + 1) % origins.size();
    }
    // One more cast after the timing turns the result into an error if the rays hit nothing, since
    // misses would give a meaningless time.
    if (!Physics::Raycast(origins[0], Vector3::down, hit, 2.0f, river)) {
        state.SkipWithError("the rays missed the river");
    }
}
BENCHMARK(BM_RiverRaycast)->Unit(benchmark::kNanosecond);

// One fixed step of a race scene: a kayak of three boxes, 20 floating
// spheres held up by a buoyancy-like force, 45 gates and the river.
void BM_PhysicsStep(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine engine;
    InstallStandardModules(engine);
    BuildRiver();
    GameObject& kayak = GameObject::Create("kayak");
    kayak.transform().SetPosition({0, 0.5f, 5});
    // The hull parts are children without bodies of their own; the single Rigidbody goes on the
    // parent. Three boxes 1 m long at z = -1, 0 and 1 sit end to end as a 3 m hull.
    for (float z : {-1.0f, 0.0f, 1.0f}) {
        GameObject& part = GameObject::Create("hull", kayak.transform());
        part.transform().SetLocalPosition({0, 0, z});
        part.AddComponent<BoxCollider>().SetSize({0.6f, 0.3f, 1.0f});
    }
    Rigidbody& kayakBody = kayak.AddComponent<Rigidbody>();
    const std::vector<Rigidbody*> spheres = FloatingSpheres(20);
    for (int i = 0; i < 45; ++i) {
        GameObject& gate = GameObject::Create("gate");
        gate.transform().SetPosition(
            {static_cast<float>(i % 3) * 6.0f - 6.0f, 1.0f, 4.0f * static_cast<float>(i)});
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetSize({3, 2, 0.5f});
        box.SetTrigger(true);
    }
    engine.RunFrame(kStep);
    int step = 0;
    for (auto _ : state) {
        const float sway = std::sin(static_cast<float>(step++) * 0.1f);
        kayakBody.AddForce({sway, 9.0f, 20.0f});
        for (Rigidbody* sphere : spheres) {
            // As an acceleration the lift does not depend on the sphere's mass. It averages 9.81
            // and swings by 2 either way, so the spheres bob instead of falling.
            sphere->AddForce({0, 9.81f + 2.0f * sway, 0}, ForceMode::Acceleration);
        }
        engine.RunFrame(kStep);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The level-sized scene through the engine's components, one fixed step a frame.
class EngineLevelScene {
public:
    EngineLevelScene() {
        Log::SetEchoToStderr(false);
        InstallStandardModules(m_engine);
        LayerMask::SetLayerName(levelscene::kRiverLayer, "River");
        // The meshes are temporaries owned by this loop, so their vertices and indices can be
        // moved out instead of copied.
        for (levelscene::Mesh& mesh : levelscene::RiverBed()) {
            GameObject& bed = GameObject::Create("bed");
            bed.SetLayer(levelscene::kRiverLayer);
            bed.AddComponent<MeshCollider>().SetMesh(std::move(mesh.vertices), std::move(mesh.indices));
        }
        for (const levelscene::Box& box : levelscene::Banks()) {
            StaticBox(box, false);
        }
        for (const levelscene::Box& box : levelscene::Triggers()) {
            StaticBox(box, true);
        }
        for (const levelscene::Box& box : levelscene::Floaters()) {
            GameObject& floater = GameObject::Create("floater");
            floater.transform().SetPosition(box.centre);
            floater.AddComponent<BoxCollider>().SetSize(box.size);
            m_floaters.push_back(&floater.AddComponent<Rigidbody>());
        }
        GameObject& flag = GameObject::Create("flag");
        flag.transform().SetPosition(levelscene::kClothPole);
        m_cloth = &flag.AddComponent<Cloth>();
        m_cloth->width = levelscene::kClothWidth;
        m_cloth->height = levelscene::kClothHeight;
        m_cloth->columns = levelscene::kClothColumns;
        m_cloth->rows = levelscene::kClothRows;
        m_cloth->mass = levelscene::kClothMass;
        m_cloth->externalAcceleration = levelscene::kWind;
        // Step begins with the positions, so they have to be filled once here, after the first
        // frame.
        m_engine.RunFrame(levelscene::kStep);
        ReadPositions();
    }

    void Step() {
        levelscene::RayOrigins(m_positions, m_rayOrigins);
        RaycastHit hit;
        // All 47 rays are cast for their cost, but only the first ray of each pair lifts its
        // floater: rays 0, 2, 4 up to 40 serve floaters 0 to 20. Rays 42 to 46 are the kayak's
        // extra ones, and the size test keeps them from indexing past the last floater.
        for (size_t i = 0; i < m_rayOrigins.size(); ++i) {
            const bool found =
                Physics::Raycast(m_rayOrigins[i], Vector3::down, hit, levelscene::kRayLength, m_riverMask);
            const size_t floater = i / 2;
            if (i % 2 == 0 && floater < m_floaters.size()) {
                Rigidbody& body = *m_floaters[floater];
                // After a miss the hit point says nothing about this ray, but Buoyancy returns
                // zero before it uses the height.
                body.AddForce(levelscene::Buoyancy(m_positions[floater], found, hit.point.y, body.mass()));
            }
        }
        Rigidbody& kayak = *m_floaters.front();
        // The step counter moves the kayak's mark, so it must advance exactly once per step to
        // keep the path repeatable.
        kayak.AddForce(levelscene::KayakPush(m_step++, m_positions.front(), kayak.velocity()));
        m_engine.RunFrame(levelscene::kStep);
        ReadPositions();
    }

    const std::vector<Vector3>& floaterPositions() const { return m_positions; }

private:
    // No Rigidbody is added, which leaves the box static; banks and triggers differ only in name
    // and the trigger flag.
    static void StaticBox(const levelscene::Box& box, bool trigger) {
        GameObject& object = GameObject::Create(trigger ? "trigger" : "bank");
        object.transform().SetPosition(box.centre);
        auto& collider = object.AddComponent<BoxCollider>();
        collider.SetSize(box.size);
        collider.SetTrigger(trigger);
    }

    void ReadPositions() {
        m_positions.clear();
        for (const Rigidbody* body : m_floaters) {
            m_positions.push_back(body->transform().position());
        }
    }

    Engine m_engine;
    // Borrowed pointers in the order of Floaters(), so index 0 is the kayak and the indices match
    // m_positions.
    std::vector<Rigidbody*> m_floaters;
    Cloth* m_cloth = nullptr;
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_rayOrigins;
    uint32_t m_riverMask = 1u << levelscene::kRiverLayer;
    int m_step = 0;
};

// The kayak still on the river after the run: the scene did what a race does.
template <class Scene>
void CheckStillOnTheBed(benchmark::State& state, const Scene& scene) {
    const Vector3& kayak = scene.floaterPositions().front();
    // Written as a negated range test so that a NaN position, for which every comparison is false,
    // also counts as having left the bed. The z limits are the two ends of the bed, 8 * 22 + 19 =
    // 195 m.
    if (!(kayak.y > -1.0f && kayak.y < 3.0f && kayak.z > 0.0f && kayak.z < 195.0f)) {
        state.SkipWithError(("the kayak left the river bed, at " + std::to_string(kayak.x) + " " +
                             std::to_string(kayak.y) + " " + std::to_string(kayak.z))
                                .c_str());
    }
}

// The two below run side by side: one step of the same scene through the
// engine and through Bullet alone.
void BM_LevelSceneStep_Engine(benchmark::State& state) {
    EngineLevelScene scene;
    for (auto _ : state) {
        scene.Step();
    }
    CheckStillOnTheBed(state, scene);
}
// The fixed count gives both versions the same 3000 steps, 60 simulated seconds, in which the
// kayak's mark goes up and down the river nearly twice. A count chosen by the library could differ
// between them and compare different stretches of the run.
BENCHMARK(BM_LevelSceneStep_Engine)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_LevelSceneStep_BareBullet(benchmark::State& state) {
    BareLevelScene scene;
    for (auto _ : state) {
        scene.Step();
    }
    state.counters["objects"] = scene.collisionObjects();
    CheckStillOnTheBed(state, scene);
}
BENCHMARK(BM_LevelSceneStep_BareBullet)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
