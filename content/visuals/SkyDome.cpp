#include "content/visuals/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/Sky.h"

namespace content {

namespace {

constexpr float kHalfPi = 1.5707963f;
constexpr float kTwoPi = 6.2831853f;
// After every other opaque object and before the transparent ones: the depth
// test then skips every sky pixel that land or water already covers, so the
// dome fills only the sky that shows (the renderer here is bound by filling).
constexpr int kSkyQueue = 2450;
constexpr float kCloudScale = 1.6f;      // noise cells per unit of the cloud layer
constexpr float kCloudCover = 0.54f;     // noise above this is cloud
constexpr float kCloudSoftness = 0.14f;  // noise range over which a cloud's edge fades

// 0 below `from`, 1 above `to`, eased in between.
float Ease(float from, float to, float value) {
    return engine::Mathf::SmoothStep(0.0f, 1.0f, engine::Mathf::InverseLerp(from, to, value));
}

engine::Vector3 Direction(float azimuth, float elevation) {
    return {std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
            std::cos(azimuth) * std::cos(elevation)};
}

// Where the direction meets a flat cloud layer overhead: clouds shrink and
// crowd towards the horizon as real ones do, and the pattern has no seam.
float CloudDensity(const engine::Vector3& direction, float seed) {
    const float reach = 1.0f / (std::max(direction.y, 0.0f) + 0.25f);
    const float noise = engine::Perlin::Noise(direction.x * reach * kCloudScale + seed,
                                              direction.z * reach * kCloudScale - seed);
    const float cloud = Ease(kCloudCover, kCloudCover + kCloudSoftness, noise);
    // Thinned into the haze near the horizon.
    return cloud * Ease(0.0f, 0.08f, direction.y);
}

engine::Color SkyColour(const LandscapeLook& look, const engine::Vector3& direction, float seed) {
    const float height = Ease(0.0f, 0.7f, direction.y);
    const engine::Color clear = engine::Color::Lerp(look.sky, look.zenith, height);
    return engine::Color::Lerp(clear, look.cloud, 0.85f * CloudDensity(direction, seed));
}

}  // namespace

engine::Mesh SkyDomeMesh(const LandscapeLook& look, float cloudSeed, const SkyDomeShape& shape) {
    engine::Mesh mesh;
    for (int ring = 0; ring <= shape.rings; ++ring) {
        const float t = static_cast<float>(ring) / static_cast<float>(shape.rings);
        // Rings crowd towards the horizon, where the clouds look smallest.
        const float elevation = engine::Mathf::Lerp(-shape.belowHorizon, kHalfPi, t * t);
        for (int segment = 0; segment <= shape.segments; ++segment) {
            const float azimuth = kTwoPi * static_cast<float>(segment) / static_cast<float>(shape.segments);
            const engine::Vector3 direction = Direction(azimuth, elevation);
            mesh.positions.push_back(direction * shape.radius);
            mesh.normals.push_back(-direction);
            mesh.colors.push_back(SkyColour(look, direction, cloudSeed));
        }
    }
    // Rows climb and columns turn towards +x: the triangles face the centre.
    engine::MeshBuilder::AddGridTriangles(mesh, 0, shape.segments, shape.rings);
    return mesh;
}

void BuildSky(const LandscapeLook& look) {
    engine::GameObject& dome = engine::GameObject::Create("Sky");
    const float cloudSeed = 17.0f * look.zenith.r + 31.0f * look.zenith.b;
    dome.AddComponent<engine::MeshFilter>().SetSharedMesh(
        std::make_shared<engine::Mesh>(SkyDomeMesh(look, cloudSeed)));
    auto material = std::make_shared<engine::Material>("Sky");
    for (const char* keyword : {"UNLIT", "VERTEX_COLOR", "FOG_OFF"}) {
        material->EnableKeyword(keyword);
    }
    material->renderQueue = kSkyQueue;
    dome.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
    dome.AddComponent<Sky>();
}

}  // namespace content
