#include "content/levels/BankScenery.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/levels/LevelDescription.h"
#include "content/levels/RiverStations.h"
#include "content/levels/SceneryModels.h"
#include "content/levels/SeededRandom.h"
#include "content/models/ModelShapes.h"
#include "content/visuals/Paint.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float kRowSpacing = 3.0f;  // metres between the ground's rows along the river
// The land beyond a wall, in metres beyond its outer face: a levee as high as
// the bank falls to a low, level floodplain, which rises into hills far out.
// Low land keeps what stands on it low against the sky seen from the river.
constexpr float kLeveeTop = 1.0f;
constexpr float kLeveeFoot = 8.5f;
constexpr float kFloodplainHeight = 0.6f;  // above the water
constexpr float kHillStart = 28.0f;
constexpr float kHillRise = 22.0f;         // over which hills reach their height
constexpr float kHillNoiseScale = 0.035f;  // per metre
// The ground's columns. The first lies over the wall top, hiding where a
// wall's straight segment leaves a bend.
constexpr std::array<float, 13> kGroundColumns = {-0.4f, 0.0f,  1.0f,  2.5f,  4.5f,  6.5f, 8.5f,
                                                  13.0f, 19.0f, 26.0f, 33.0f, 41.0f, 50.0f};
constexpr float kGroundLift = 0.02f;  // over the wall top, so the two never flicker
constexpr float kGroundNoiseScale = 0.09f;
// A point counts as its own bank's while no other part of the river comes
// nearer than this much less than its own distance (inner bends fold otherwise).
constexpr float kFoldSlack = 1.5f;
constexpr float kReachStep = 0.1f;
constexpr float kRockGap = 0.1f;  // between a boulder and the water's edge
constexpr float kRockRadiusMin = 0.7f;
constexpr float kRockRadiusMax = 1.3f;
constexpr float kPieceScaleMin = 0.85f;
constexpr float kPieceScaleMax = 1.15f;
constexpr uint32_t kRockStream = 1;
constexpr uint32_t kPlantStream = 2;

struct Planting {
    SceneryModel model;
    float weight;    // how often, against the landscape's other pieces
    float nearest;   // metres beyond the wall
    float farthest;  // metres beyond the wall
    float sink;      // into the ground, so pieces on a slope never float
};

struct LandscapeScenery {
    float hillHeight;       // metres above the floodplain, at the most
    Color groundVariation;  // blended into the bank colour in patches
    Color rock;
    float spacing;  // mean metres along a bank between pieces
    std::vector<Planting> plantings;
};

// In the order of LevelThemeType: jungle, winter, volcanic, swamp. Trees
// stand on the floodplain, where the levee hides their feet; what lies flat
// lies out on the hills, where it shows from the river.
const std::array<LandscapeScenery, 4> kSceneries = {{
    {6.0f,
     {0.20f, 0.42f, 0.15f, 1},
     {0.45f, 0.43f, 0.38f, 1},
     2.2f,
     {{{SceneryModel::Palm, 3.0f, 6.0f, 28.0f, 0.3f},
       {SceneryModel::BroadleafTree, 2.0f, 10.0f, 28.0f, 0.3f},
       {SceneryModel::Bush, 4.0f, 1.6f, 40.0f, 0.2f}}}},
    {7.0f,
     {0.78f, 0.83f, 0.90f, 1},
     {0.52f, 0.54f, 0.58f, 1},
     2.4f,
     {{{SceneryModel::SnowyFir, 4.0f, 6.0f, 28.0f, 0.3f},
       {SceneryModel::SnowBank, 2.0f, 3.0f, 40.0f, 0.3f},
       {SceneryModel::IceFloe, 2.0f, 1.6f, 2.5f, 0.1f}}}},
    {6.0f,
     {0.34f, 0.32f, 0.31f, 1},
     {0.16f, 0.15f, 0.15f, 1},
     2.4f,
     {{{SceneryModel::BasaltColumns, 4.0f, 5.0f, 40.0f, 0.3f},
       {SceneryModel::LavaCrack, 3.0f, 30.0f, 46.0f, 0.1f},
       {SceneryModel::AshMound, 3.0f, 3.0f, 40.0f, 0.3f}}}},
    {1.5f,
     {0.30f, 0.27f, 0.16f, 1},
     {0.32f, 0.34f, 0.26f, 1},
     2.0f,
     {{{SceneryModel::Reeds, 5.0f, 0.9f, 12.0f, 0.1f},
       {SceneryModel::DeadTree, 2.0f, 5.0f, 28.0f, 0.3f},
       {SceneryModel::MurkyPool, 3.0f, 26.0f, 40.0f, 0.0f},
       {SceneryModel::Bush, 1.0f, 2.0f, 30.0f, 0.2f}}}},
}};

// One stretch of river's scenery, merged into its meshes at the end.
struct Chunk {
    ModelAssembly lit;
    ModelAssembly glowing;
    ModelAssembly rocks;  // drawn with the lit parts, and solid
    std::vector<engine::Mesh> ground;
};

struct Setting {
    const RiverStations& river;
    const LandscapeScenery& scenery;
    Color groundColor;
    float noiseOffset;
    std::vector<Chunk>& chunks;

    Chunk& ChunkAt(float distance) const {
        const auto index = static_cast<size_t>(std::max(0.0f, distance / BankScenery::kChunkLength));
        return chunks[std::min(index, chunks.size() - 1)];
    }
};

// The point `beyond` metres past the outer face of the wall on `side` (-1 left, 1 right).
Vector3 Beyond(const RiverStation& station, float side, float beyond) {
    return station.position +
           station.right * (side * (station.halfWidth + RiverBuilder::kBankThickness + beyond));
}

// Above the water: the levee, the floodplain and the hills.
float LandHeight(const Setting& setting, const RiverStation& station, const Vector3& point, float beyond) {
    const float floodplain = std::min(kFloodplainHeight, station.bankHeight);
    const float levee = 1.0f - engine::Mathf::SmoothStep(
                                   0.0f, 1.0f, engine::Mathf::InverseLerp(kLeveeTop, kLeveeFoot, beyond));
    const float hills = engine::Mathf::SmoothStep(0.0f, 1.0f, (beyond - kHillStart) / kHillRise);
    const float noise = engine::Perlin::Noise(point.x * kHillNoiseScale + setting.noiseOffset,
                                              point.z * kHillNoiseScale - setting.noiseOffset);
    return floodplain + (station.bankHeight - floodplain) * levee +
           setting.scenery.hillHeight * hills * noise;
}

Vector3 OnGround(const Setting& setting, const RiverStation& station, float side, float beyond) {
    Vector3 point = Beyond(station, side, beyond);
    point.y += LandHeight(setting, station, point, beyond);
    return point;
}

bool IsOwnBank(const RiverStations& river, const Vector3& point, float beyond) {
    return river.DistanceBeyondBanks(point) >= RiverBuilder::kBankThickness + beyond - kFoldSlack;
}

// The share of its full width the ground keeps at this station: less where
// the river bends towards this side or comes back past it.
float GroundReach(const Setting& setting, const RiverStation& station, float side) {
    for (float reach = 1.0f; reach > 0.0f; reach -= kReachStep) {
        bool clear = true;
        for (float column : kGroundColumns) {
            clear = clear && IsOwnBank(setting.river, Beyond(station, side, column * reach), column * reach);
        }
        if (clear) {
            return reach;
        }
    }
    return 0.0f;
}

// Rows from `first` to `last` of one bank's ground, wound to face up.
engine::Mesh GroundStrip(const Setting& setting, size_t first, size_t last, float side) {
    engine::Mesh strip;
    for (size_t row = first; row <= last; ++row) {
        const RiverStation& station = setting.river.stations()[row];
        const float reach = GroundReach(setting, station, side);
        for (float column : kGroundColumns) {
            const Vector3 point =
                OnGround(setting, station, side, column * reach) + Vector3::up * kGroundLift;
            strip.positions.push_back(point);
            const float patch =
                engine::Perlin::Noise(point.x * kGroundNoiseScale, point.z * kGroundNoiseScale);
            strip.colors.push_back(Color::Lerp(setting.groundColor, setting.scenery.groundVariation, patch));
        }
    }
    // Columns run outwards: to the right on the right bank, to the left on the left.
    engine::MeshBuilder::AddGridTriangles(strip, 0, static_cast<int>(kGroundColumns.size()) - 1,
                                          static_cast<int>(last - first), side < 0.0f);
    strip.RecalculateNormals();
    return strip;
}

// One strip per bank and chunk; neighbouring strips share their boundary row.
void AddGround(const Setting& setting) {
    const std::vector<RiverStation>& stations = setting.river.stations();
    size_t first = 0;
    while (first + 1 < stations.size()) {
        size_t last = first + 1;
        while (last + 1 < stations.size() &&
               &setting.ChunkAt(stations[last].distance) == &setting.ChunkAt(stations[first].distance)) {
            ++last;
        }
        Chunk& chunk = setting.ChunkAt(stations[first].distance);
        for (float side : {-1.0f, 1.0f}) {
            chunk.ground.push_back(GroundStrip(setting, first, last, side));
        }
        first = last;
    }
}

const Planting& Choose(const LandscapeScenery& scenery, SeededRandom& random) {
    float total = 0.0f;
    for (const Planting& planting : scenery.plantings) {
        total += planting.weight;
    }
    float pick = random.Range(0.0f, total);
    for (const Planting& planting : scenery.plantings) {
        if (pick < planting.weight) {
            return planting;
        }
        pick -= planting.weight;
    }
    return scenery.plantings.front();
}

// Every draw is made whether or not the piece finds room, so that a level's
// scenery depends on its seed alone.
void AddPlantings(const Setting& setting, SeededRandom& random) {
    for (float side : {-1.0f, 1.0f}) {
        for (float along = random.Range(0.0f, setting.scenery.spacing); along < setting.river.length();
             along += setting.scenery.spacing * random.Range(0.5f, 1.5f)) {
            const Planting& planting = Choose(setting.scenery, random);
            const float beyond = random.Range(planting.nearest, planting.farthest);
            const float scale = random.Range(kPieceScaleMin, kPieceScaleMax);
            const float heading = random.Range(0.0f, 360.0f);
            const RiverStation station = setting.river.At(along);
            const Vector3 foot = OnGround(setting, station, side, beyond) - Vector3::up * planting.sink;
            const float room = setting.river.DistanceBeyondBanks(foot);
            if (room < RiverBuilder::kBankThickness + ReachOf(planting.model) * scale ||
                !IsOwnBank(setting.river, foot, beyond)) {
                continue;
            }
            Chunk& chunk = setting.ChunkAt(along);
            AddSceneryModel(planting.model, Place(foot, {0.0f, heading, 0.0f}, Vector3::one * scale), random,
                            chunk.lit, chunk.glowing);
        }
    }
}

// Boulders half sunk into each wall top, just back from the water's edge.
void AddRockCrest(const Setting& setting, SeededRandom& random) {
    for (float side : {-1.0f, 1.0f}) {
        float along = random.Range(0.0f, 1.0f);
        while (along < setting.river.length()) {
            const float radius = random.Range(kRockRadiusMin, kRockRadiusMax);
            const RiverStation station = setting.river.At(along);
            const Vector3 centre = station.position +
                                   station.right * (side * (station.halfWidth + radius + kRockGap)) +
                                   Vector3::up * (station.bankHeight - 0.1f * radius);
            if (setting.river.DistanceBeyondBanks(centre) >= radius) {
                AddBoulder(radius, Place(centre), setting.scenery.rock, random, setting.ChunkAt(along).rocks);
            }
            along += radius * random.Range(1.2f, 1.6f);
        }
    }
}

void BuildChunk(Chunk& chunk, engine::Transform& parent) {
    const engine::Mesh rocks = chunk.rocks.Merged();
    const engine::Mesh plants = chunk.lit.Merged();
    std::vector<engine::MeshPart> parts = {{&plants, engine::Matrix4x4::identity},
                                           {&rocks, engine::Matrix4x4::identity}};
    for (const engine::Mesh& strip : chunk.ground) {
        parts.push_back({&strip, engine::Matrix4x4::identity});
    }
    PaintVertexColours(GameObject::Create("Scenery", parent), engine::MeshBuilder::Combine(parts));
    engine::Mesh glow = chunk.glowing.Merged();
    if (!glow.positions.empty()) {
        PaintVertexColours(GameObject::Create("SceneryGlow", parent), std::move(glow), true);
    }
    if (!rocks.positions.empty()) {
        GameObject::Create("BankRocks", parent)
            .AddComponent<engine::MeshCollider>()
            .SetMesh(rocks.positions, rocks.indices);
    }
}

}  // namespace

void BankScenery::Build(const std::vector<RiverPoint>& centreLine, LevelThemeType landscape, uint64_t seed) {
    const RiverStations river(centreLine, kRowSpacing);
    std::vector<Chunk> chunks(static_cast<size_t>(river.length() / kChunkLength) + 1);
    // Each level's hills come from a different part of the noise.
    const float noiseOffset = static_cast<float>(seed % 97) * 7.31f;
    const Setting setting{river, kSceneries.at(static_cast<size_t>(landscape)),
                          LandscapeLookOf(landscape).bank, noiseOffset, chunks};
    SeededRandom rocks(seed, kRockStream);
    SeededRandom plants(seed, kPlantStream);
    AddGround(setting);
    AddRockCrest(setting, rocks);
    AddPlantings(setting, plants);
    GameObject& root = GameObject::Create("BankScenery");
    for (Chunk& chunk : chunks) {
        BuildChunk(chunk, root.transform());
    }
}

}  // namespace content
