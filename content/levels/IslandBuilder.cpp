#include "content/levels/IslandBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/levels/PlacedObjects.h"
#include "content/levels/RiverBuilder.h"
#include "content/levels/SceneryModels.h"
#include "content/levels/SeededRandom.h"
#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "content/visuals/Paint.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "game/kayak/RiverCourse.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float kRingSpacing = 1.5f;  // metres between the body's sections
constexpr int kRingSides = 10;
constexpr float kRoughness = 0.08f;    // of a section's size, so no two islands look turned on a lathe
constexpr float kCoverSpacing = 3.0f;  // metres between the pieces on top
constexpr float kCoverShare = 0.6f;    // of the island's half width a piece may reach
constexpr float kCoverSink = 0.15f;    // into the top, so pieces never float on its curve
// Apart from the bank scenery's streams of the same level seed.
constexpr uint32_t kIslandStream = 16;

struct IslandLook {
    Color rock;
    SceneryModel cover;
};

// In the order of LevelThemeType: jungle, winter, volcanic, swamp.
const std::array<IslandLook, 4> kLooks = {{
    {{0.56f, 0.50f, 0.40f, 1}, SceneryModel::Bush},
    {{0.52f, 0.54f, 0.58f, 1}, SceneryModel::SnowBank},
    {{0.20f, 0.19f, 0.19f, 1}, SceneryModel::AshMound},
    {{0.36f, 0.33f, 0.24f, 1}, SceneryModel::Reeds},
}};

// Seen from above the island is a stadium: straight sides along its longer
// axis and round ends. This is its half width across z at `z`.
float HalfWidthAt(const Vector3& size, float z) {
    const float halfWidth = size.x * 0.5f;
    const float halfLength = size.z * 0.5f;
    const float radius = std::min(halfWidth, halfLength);
    const float intoEnd = std::max(std::abs(z) - (halfLength - radius), 0.0f);
    return halfWidth - radius + std::sqrt(std::max(radius * radius - intoEnd * intoEnd, 0.0f));
}

// Its height above the water at `z`: full along the middle, falling to the
// water at the ends.
float HeightAt(const Vector3& size, float z) {
    return size.y * std::sqrt(HalfWidthAt(size, z) / (size.x * 0.5f));
}

// The sections from the upstream end to the downstream one, each an ellipse
// as wide as the island there and as deep below the water as it is high.
std::vector<LoftRing> BodyRings(const Vector3& size, SeededRandom& random) {
    const float halfLength = size.z * 0.5f;
    const int spans = std::max(4, static_cast<int>(std::ceil(size.z / kRingSpacing)));
    // An island wider than long ends flat, and each flat end needs a cap.
    const bool flatEnds = HalfWidthAt(size, halfLength) > 0.0f;
    const LoftRing upstreamCap{{0.0f, 0.0f, -halfLength}, 0.0f, 0.0f};
    const LoftRing downstreamCap{{0.0f, 0.0f, halfLength}, 0.0f, 0.0f};
    std::vector<LoftRing> rings;
    rings.reserve(static_cast<size_t>(spans) + 3);
    if (flatEnds) {
        rings.push_back(upstreamCap);
    }
    for (int i = 0; i <= spans; ++i) {
        const float z = -halfLength + size.z * static_cast<float>(i) / static_cast<float>(spans);
        const float rough = 1.0f + random.Range(-kRoughness, kRoughness);
        rings.push_back({{0.0f, 0.0f, z}, HalfWidthAt(size, z) * rough, HeightAt(size, z) * rough});
    }
    if (flatEnds) {
        rings.push_back(downstreamCap);
    }
    return rings;
}

// Pieces of the landscape's cover along the island's spine, small enough to
// stay on its top.
void AddCover(const Vector3& size, const IslandLook& look, SeededRandom& random, ModelAssembly& lit,
              ModelAssembly& glowing) {
    const float halfLength = size.z * 0.5f;
    const int pieces = std::max(1, static_cast<int>(size.z / kCoverSpacing) - 1);
    for (int i = 0; i < pieces; ++i) {
        const float z =
            -halfLength + size.z * (static_cast<float>(i) + 1.0f) / static_cast<float>(pieces + 1);
        const float scale = std::min(1.0f, kCoverShare * HalfWidthAt(size, z) / ReachOf(look.cover));
        const Vector3 at{random.Range(-0.2f, 0.2f) * HalfWidthAt(size, z), HeightAt(size, z) - kCoverSink, z};
        AddSceneryModel(look.cover, Place(at, {0.0f, random.Range(0.0f, 360.0f), 0.0f}, Vector3::one * scale),
                        random, lit, glowing);
    }
}

void BuildIsland(const Island& placed, const IslandLook& look, SeededRandom& random) {
    GameObject& island = PlaceObject("Island", placed.placement);
    engine::Mesh body = Loft(BodyRings(placed.size, random), kRingSides);
    auto& collider = island.AddComponent<engine::MeshCollider>();
    collider.SetMesh(body.positions, body.indices);
    collider.SetMaterial(RiverBuilder::ShoreMaterial());
    ModelAssembly lit;
    ModelAssembly glowing;
    lit.Add(body, look.rock);
    AddCover(placed.size, look, random, lit, glowing);
    lit.Draw(island);
    engine::Mesh glow = glowing.Merged();
    if (!glow.positions.empty()) {
        PaintVertexColours(GameObject::Create("Glow", island.transform()), std::move(glow), true);
    }
}

}  // namespace

void IslandBuilder::Build(const LevelDescription& level) {
    const IslandLook& look = kLooks[static_cast<size_t>(level.theme)];
    for (size_t i = 0; i < level.islands.size(); ++i) {
        SeededRandom random(static_cast<uint64_t>(level.index), kIslandStream + static_cast<uint32_t>(i));
        BuildIsland(level.islands[i], look, random);
    }
    if (RiverCourse* course = RiverCourse::Instance()) {
        course->RacingLine = level.racingLine;
    }
}

}  // namespace content
