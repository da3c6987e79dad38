// The renderer's CPU side: merging scenery meshes, and whole frames of many
// objects (run it under xvfb-run; without a display the frame benchmark
// reports an error and the others still run).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

void BM_CombineBoxes(benchmark::State& state) {
    const engine::Mesh box = engine::MeshBuilder::Box();
    std::vector<engine::MeshPart> parts;
    for (int i = 0; i < state.range(0); ++i) {
        parts.push_back({&box, engine::Matrix4x4::TRS({static_cast<float>(i), 0.0f, 0.0f},
                                                      engine::Quaternion::identity, engine::Vector3::one)});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::MeshBuilder::Combine(parts));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CombineBoxes)->Arg(500);

// Lit boxes sharing one mesh and material, in rows in front of the camera: few
// triangles, so the time is mostly the per-object cost of a frame.
void BM_FrameOfBoxes(benchmark::State& state) {
    std::unique_ptr<engine::SdlPlatform> platform;
    try {
        platform = std::make_unique<engine::SdlPlatform>(1280, 720, "Kayak render benchmark");
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    {
        engine::Engine engine;
        engine::InstallStandardModules(engine, {.graphics = true});
        engine::Renderer& renderer = *engine::Renderer::Current();
        engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        engine::GameObject::Create("Sun").AddComponent<engine::Light>();
        auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box());
        auto material = std::make_shared<engine::Material>("Wood");
        for (int i = 0; i < state.range(0); ++i) {
            engine::GameObject& object = engine::GameObject::Create("Crate");
            object.transform().SetPosition({static_cast<float>(i % 20) - 10.0f,
                                            static_cast<float>(i / 20 % 10) - 5.0f,
                                            20.0f + static_cast<float>(i / 200)});
            object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
            object.AddComponent<engine::MeshRenderer>().SetMaterial(material);
        }
        for (auto _ : state) {
            engine.RunFrame(1.0f / 60.0f);
            platform->Present();
        }
        state.counters["draw calls"] = renderer.drawCallsLastFrame();
    }
}
BENCHMARK(BM_FrameOfBoxes)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
