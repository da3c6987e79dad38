#include "content/map/MapLandscape.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/levels/SceneryModels.h"
#include "content/levels/SeededRandom.h"
#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "content/visuals/Paint.h"
#include "content/visuals/RiverSurface.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float kCell = 2.5f;              // metres between the ground's vertices
constexpr float kRiverbedDepth = 0.8f;     // below the water, under the river
constexpr float kBankHeight = 0.7f;        // above the water, at the top of the bank
constexpr float kBankSlope = 2.5f;         // metres from the water's edge to the bank top
constexpr float kHillStart = 9.0f;         // metres beyond the water, where hills begin
constexpr float kHillRise = 26.0f;         // over which they reach their height
constexpr float kHillNoiseScale = 0.045f;  // per metre
constexpr float kColourBlend = 5.0f;       // metres either side of a band's edge
constexpr float kPatchScale = 0.08f;       // of the ground's colour patches, per metre
constexpr float kRiverStep = 2.0f;         // metres between the river's cross-sections
constexpr int kGroundChunkRows = 12;       // rows of ground per drawn mesh
constexpr uint64_t kSeed = 915;
constexpr uint32_t kPlantStream = 1;
constexpr uint32_t kRockStream = 2;

struct Planting {
    SceneryModel model;
    float nearest;  // metres beyond the water
};

struct MapScenery {
    float hillHeight;  // metres, at the most
    Color groundVariation;
    Color rock;
    int piecesPerBand;
    std::vector<Planting> plantings;  // drawn evenly: a piece listed twice comes twice as often
};

// In the order of LevelThemeType: jungle, winter, volcanic, swamp.
const std::array<MapScenery, 4> kSceneries = {{
    {5.0f,
     {0.20f, 0.42f, 0.15f, 1},
     {0.45f, 0.43f, 0.38f, 1},
     70,
     {{SceneryModel::Palm, 3.0f},
      {SceneryModel::Palm, 3.0f},
      {SceneryModel::BroadleafTree, 5.0f},
      {SceneryModel::Bush, 1.5f},
      {SceneryModel::Bush, 1.5f}}},
    {6.0f,
     {0.78f, 0.83f, 0.90f, 1},
     {0.52f, 0.54f, 0.58f, 1},
     70,
     {{SceneryModel::SnowyFir, 3.0f},
      {SceneryModel::SnowyFir, 3.0f},
      {SceneryModel::SnowyFir, 3.0f},
      {SceneryModel::SnowBank, 2.0f},
      {SceneryModel::IceFloe, 0.8f}}},
    {5.0f,
     {0.34f, 0.32f, 0.31f, 1},
     {0.16f, 0.15f, 0.15f, 1},
     60,
     {{SceneryModel::BasaltColumns, 3.0f}, {SceneryModel::LavaCrack, 6.0f}, {SceneryModel::AshMound, 2.0f}}},
    {1.5f,
     {0.30f, 0.27f, 0.16f, 1},
     {0.32f, 0.34f, 0.26f, 1},
     70,
     {{SceneryModel::Reeds, 0.8f},
      {SceneryModel::Reeds, 0.8f},
      {SceneryModel::DeadTree, 3.0f},
      {SceneryModel::MurkyPool, 6.0f},
      {SceneryModel::Bush, 2.0f}}},
}};

const MapScenery& SceneryOf(LevelThemeType theme) {
    return kSceneries.at(static_cast<size_t>(theme));
}

// The landscapes at `z`: the band's own and, near its far edge, the next
// one's with the share it takes there.
struct BandMix {
    LevelThemeType own;
    LevelThemeType next;
    float share;
};

BandMix MixAt(const MapLayout& layout, float z) {
    const int level = layout.LevelAt(z);
    const float edge = layout.BandStart(level + 1);
    const float share = level < layout.levelCount()
                            ? engine::Mathf::InverseLerp(edge - kColourBlend, edge + kColourBlend, z)
                            : 0.0f;
    return {layout.ThemeOf(level), layout.ThemeOf(level + 1), share};
}

float GroundHeight(const MapLayout& layout, const Vector3& point) {
    const BandMix mix = MixAt(layout, point.z);
    const float beyond = layout.BeyondRiver(point);
    const float bank = engine::Mathf::SmoothStep(0.0f, 1.0f, (beyond + 0.6f) / kBankSlope);
    const float hills = engine::Mathf::SmoothStep(0.0f, 1.0f, (beyond - kHillStart) / kHillRise);
    const float hillHeight =
        engine::Mathf::Lerp(SceneryOf(mix.own).hillHeight, SceneryOf(mix.next).hillHeight, mix.share);
    const float noise = engine::Perlin::Noise(point.x * kHillNoiseScale, point.z * kHillNoiseScale);
    return -kRiverbedDepth + (kRiverbedDepth + kBankHeight) * bank + hillHeight * hills * noise;
}

Color GroundColour(const MapLayout& layout, const Vector3& point) {
    const BandMix mix = MixAt(layout, point.z);
    const float patch = engine::Perlin::Noise(point.x * kPatchScale, point.z * kPatchScale);
    const auto colourOf = [patch](LevelThemeType theme) {
        return Color::Lerp(LandscapeLookOf(theme).bank, SceneryOf(theme).groundVariation, patch);
    };
    return Color::Lerp(colourOf(mix.own), colourOf(mix.next), mix.share);
}

// Across the slope, from the height either side, so that neighbouring
// chunks of ground shade alike where they meet.
Vector3 GroundNormal(const MapLayout& layout, const Vector3& point) {
    constexpr float kStep = 0.5f;
    const float east = GroundHeight(layout, point + Vector3{kStep, 0.0f, 0.0f});
    const float west = GroundHeight(layout, point - Vector3{kStep, 0.0f, 0.0f});
    const float north = GroundHeight(layout, point + Vector3{0.0f, 0.0f, kStep});
    const float south = GroundHeight(layout, point - Vector3{0.0f, 0.0f, kStep});
    return Vector3{west - east, 2.0f * kStep, south - north}.Normalized();
}

// Rows `first` to `last` of the grid over the whole breadth of the map.
engine::Mesh GroundChunk(const MapLayout& layout, int first, int last) {
    const int columns = static_cast<int>(2.0f * MapLayout::kHalfBreadth / kCell);
    engine::Mesh ground;
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column <= columns; ++column) {
            Vector3 point{-MapLayout::kHalfBreadth + static_cast<float>(column) * kCell, 0.0f,
                          layout.firstZ() + static_cast<float>(row) * kCell};
            point.y = GroundHeight(layout, point);
            ground.positions.push_back(point);
            ground.normals.push_back(GroundNormal(layout, point));
            ground.colors.push_back(GroundColour(layout, point));
        }
    }
    engine::MeshBuilder::AddGridTriangles(ground, 0, columns, last - first);
    return ground;
}

// In chunks up the map, so that the camera draws only those it sees.
void BuildGround(const MapLayout& layout) {
    GameObject& root = GameObject::Create("MapGround");
    const int rows = static_cast<int>((layout.lastZ() - layout.firstZ()) / kCell);
    for (int first = 0; first < rows; first += kGroundChunkRows) {
        PaintVertexColours(GameObject::Create("Ground", root.transform()),
                           GroundChunk(layout, first, std::min(first + kGroundChunkRows, rows)));
    }
}

// One strip along the whole map, each stretch in its level's water, blended
// where two meet. Strip lays its vertices two per cross-section, left first.
void BuildRiver(const MapLayout& layout) {
    const float reach = MapLayout::kRiverHalfWidth + 0.6f;
    std::vector<Vector3> path;
    for (float z = layout.firstZ(); z <= layout.lastZ(); z += kRiverStep) {
        path.push_back({layout.RiverX(z), 0.0f, z});
    }
    engine::Mesh water = engine::MeshBuilder::Strip(path, {{-reach, 0.0f}, {reach, 0.0f}});
    water.colors.clear();
    for (const Vector3& point : water.positions) {
        const BandMix mix = MixAt(layout, point.z);
        water.colors.push_back(
            Color::Lerp(LandscapeLookOf(mix.own).water, LandscapeLookOf(mix.next).water, mix.share));
    }
    auto material = MakeRiverMaterial(LandscapeLookOf(layout.ThemeOf(1)));
    material->color = {1.0f, 1.0f, 1.0f, 1.0f};
    material->EnableKeyword("VERTEX_COLOR");
    GameObject& river = GameObject::Create("MapRiver");
    river.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>(std::move(water)));
    river.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
}

const Planting& Choose(const MapScenery& scenery, SeededRandom& random) {
    const auto count = static_cast<float>(scenery.plantings.size());
    const auto pick = static_cast<size_t>(random.Range(0.0f, count));
    return scenery.plantings[std::min(pick, scenery.plantings.size() - 1)];
}

// Every draw is made whether or not the piece finds room, so that moving one
// piece never moves the others.
void PlantBand(const MapLayout& layout, int level, SeededRandom& random, ModelAssembly& lit,
               ModelAssembly& glowing) {
    const MapScenery& scenery = SceneryOf(layout.ThemeOf(level));
    const float from = layout.BandStart(level);
    const float to = layout.BandEnd(level);
    for (int piece = 0; piece < scenery.piecesPerBand; ++piece) {
        const Planting& planting = Choose(scenery, random);
        Vector3 foot{random.Range(-MapLayout::kHalfBreadth, MapLayout::kHalfBreadth), 0.0f,
                     random.Range(from, to)};
        const float scale = random.Range(0.85f, 1.2f);
        const float heading = random.Range(0.0f, 360.0f);
        if (layout.BeyondRiver(foot) < planting.nearest + ReachOf(planting.model) * scale) {
            continue;
        }
        foot.y = GroundHeight(layout, foot) - 0.2f;
        AddSceneryModel(planting.model, Place(foot, {0.0f, heading, 0.0f}, Vector3::one * scale), random, lit,
                        glowing);
    }
}

// Boulders at the water's edge on both banks, a few metres apart.
void LineBanks(const MapLayout& layout, int level, SeededRandom& random, ModelAssembly& rocks) {
    const Color& rock = SceneryOf(layout.ThemeOf(level)).rock;
    const float from = layout.BandStart(level);
    const float to = layout.BandEnd(level);
    for (float side : {-1.0f, 1.0f}) {
        for (float z = from + random.Range(0.0f, 2.0f); z < to; z += random.Range(2.0f, 5.0f)) {
            const float radius = random.Range(0.4f, 0.9f);
            const Vector3 centre{layout.RiverX(z) + side * (MapLayout::kRiverHalfWidth + radius * 0.6f), 0.1f,
                                 z};
            AddBoulder(radius, Place(centre), rock, random, rocks);
        }
    }
}

void BuildScenery(const MapLayout& layout) {
    GameObject& root = GameObject::Create("MapScenery");
    SeededRandom plants(kSeed, kPlantStream);
    SeededRandom rocks(kSeed, kRockStream);
    for (int level = 1; level <= layout.levelCount(); ++level) {
        ModelAssembly lit;
        ModelAssembly glowing;
        PlantBand(layout, level, plants, lit, glowing);
        LineBanks(layout, level, rocks, lit);
        PaintVertexColours(GameObject::Create("Scenery", root.transform()), lit.Merged());
        engine::Mesh glow = glowing.Merged();
        if (!glow.positions.empty()) {
            PaintVertexColours(GameObject::Create("SceneryGlow", root.transform()), std::move(glow), true);
        }
    }
}

}  // namespace

void MapLandscape::Build(const MapLayout& layout) {
    BuildGround(layout);
    BuildRiver(layout);
    BuildScenery(layout);
    BuildSunAndSky(LandscapeLookOf(layout.ThemeOf(1)));
}

}  // namespace content
