#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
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
            const uint32_t a = z * (kAcross + 1) + x;
            const uint32_t b = a + kAcross + 1;
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    GameObject& river = GameObject::Create("river");
    river.SetLayer(kRiverLayer);
    river.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
}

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
    const uint32_t river = LayerMask::GetMask({"River"});
    std::vector<Vector3> origins;
    for (int i = 0; i < 1024; ++i) {
        origins.push_back({static_cast<float>(i % 37) * 0.5f - 9.0f, 1.0f, static_cast<float>(i) * 0.19f});
    }
    size_t next = 0;
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(origins[next], Vector3::down, hit, 2.0f, river));
        next = (next + 1) % origins.size();
    }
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
            sphere->AddForce({0, 9.81f + 2.0f * sway, 0}, ForceMode::Acceleration);
        }
        engine.RunFrame(kStep);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
