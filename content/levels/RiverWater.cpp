#include "content/levels/RiverWater.h"

#include <algorithm>
#include <cmath>

#include "content/ProjectLayers.h"
#include "content/levels/RiverEnd.h"
#include "content/levels/RiverStations.h"
#include "content/levels/SeededRandom.h"
#include "content/visuals/RiverSurface.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/RiverMeshModifier.h"
#include "game/environment/Water.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// The river's shape reaches beyond the water's edge, so every water vertex finds it.
constexpr float kShapeMargin = 1.5f;
constexpr float kScrollSpeed = 0.3f;  // texture repeats per second down the river: 1.2 m/s
// Humps of rough water: centres along the river and how far across they may lie.
constexpr float kHumpStepMin = 2.5f;
constexpr float kHumpStepMax = 4.5f;
constexpr float kHumpAcross = 0.7f;  // share of the half width
constexpr float kHumpRadiusMin = 1.0f;
constexpr float kHumpRadiusMax = 1.8f;
constexpr float kHumpHeightMin = 0.08f;  // kept low: the boats float on the unshaped bed
constexpr float kHumpHeightMax = 0.16f;
constexpr float kHumpStretch = 1.4f;  // oval, longer one way than the other
constexpr uint32_t kRoughWaterStream = 3;

// A grid over consecutive cross-sections, `columns` cells across, reaching
// `beyondEdge` past the water's edge on both sides, in the space of `origin`.
// uv: metres over the texture's repeat.
engine::Mesh CrossSectionGrid(const std::vector<RiverStation>& sections, size_t first, size_t last,
                              float beyondEdge, int columns, const Vector3& origin) {
    engine::Mesh grid;
    for (size_t row = first; row <= last; ++row) {
        const RiverStation& section = sections[row];
        const float reach = section.halfWidth + beyondEdge;
        for (int column = 0; column <= columns; ++column) {
            const float across = static_cast<float>(column) / static_cast<float>(columns);
            grid.positions.push_back(section.position +
                                     section.right * engine::Mathf::Lerp(-reach, reach, across) - origin);
            grid.normals.push_back(Vector3::up);
            grid.uvs.push_back(
                {across * 2.0f * reach / kRiverTextureTile, section.distance / kRiverTextureTile});
        }
    }
    engine::MeshBuilder::AddGridTriangles(grid, 0, columns, static_cast<int>(last - first));
    return grid;
}

void ShapingObject(const char* name, engine::Mesh shape) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(kMeshModifierLayer);
    object.AddComponent<engine::MeshCollider>().SetMesh(std::move(shape.positions), std::move(shape.indices));
    object.AddComponent<RiverMeshModifier>();
}

float WidestHalfWidth(const std::vector<RiverStation>& sections) {
    float widest = 0.0f;
    for (const RiverStation& section : sections) {
        widest = std::max(widest, section.halfWidth);
    }
    return widest;
}

// Where the river runs narrow, low rounded humps lift the water into rough
// patches. Every draw is made whether or not a hump is placed, so a level's
// humps depend on its seed alone.
void BuildRoughWater(const RiverStations& river, uint64_t seed) {
    const float narrow = RiverWater::kRapidsWidthShare * WidestHalfWidth(river.stations());
    const engine::Mesh hump = engine::MeshBuilder::Sphere(1.0f, 10, 6);
    std::vector<engine::MeshPart> humps;
    SeededRandom random(seed, kRoughWaterStream);
    for (float along = random.Range(0.0f, kHumpStepMax); along < river.length();
         along += random.Range(kHumpStepMin, kHumpStepMax)) {
        const RiverStation section = river.At(along);
        const float across = random.Range(-kHumpAcross, kHumpAcross) * section.halfWidth;
        const float radius = random.Range(kHumpRadiusMin, kHumpRadiusMax);
        const float height = random.Range(kHumpHeightMin, kHumpHeightMax);
        const float heading = random.Range(0.0f, 180.0f);
        if (section.halfWidth <= narrow) {
            humps.push_back({&hump, engine::Matrix4x4::TRS(section.position + section.right * across,
                                                           engine::Quaternion::Euler(0.0f, heading, 0.0f),
                                                           {radius, height, radius * kHumpStretch})});
        }
    }
    if (!humps.empty()) {
        ShapingObject("RoughWater", engine::MeshBuilder::Combine(humps));
    }
}

// Even, so that a vertex of every cross-section lies on the centre line,
// where the water of the river's ends fans out from.
int ColumnsAcross(const std::vector<RiverStation>& sections) {
    const float widest = 2.0f * (WidestHalfWidth(sections) + RiverWater::kUnderBank);
    return 2 * std::max(1, static_cast<int>(std::ceil(widest / RiverWater::kCellWidth / 2.0f)));
}

// Each chunk reaches one row into the next, so that a riding chunk beside a
// still one overlaps it instead of opening a crack. The first and the last
// chunk carry the water round the river's ends.
void BuildChunks(const std::vector<RiverStation>& sections, const std::vector<RiverPoint>& centreLine,
                 std::shared_ptr<engine::Material> material) {
    const int columns = ColumnsAcross(sections);
    const auto rowsPerChunk =
        static_cast<size_t>(std::lround(RiverWater::kChunkLength / RiverWater::kCellLength));
    GameObject& root = GameObject::Create("RiverWater");
    for (size_t first = 0; first + 1 < sections.size(); first += rowsPerChunk) {
        const size_t last = std::min(first + rowsPerChunk + 1, sections.size() - 1);
        const Vector3 origin = sections[(first + last) / 2].position;
        GameObject& chunk = GameObject::Create("Water", root.transform());
        chunk.SetLayer(kWaterLayer);
        chunk.transform().SetPosition(origin);
        auto mesh = std::make_shared<engine::Mesh>(
            CrossSectionGrid(sections, first, last, RiverWater::kUnderBank, columns, origin));
        if (first == 0) {
            RiverEnd::Source(centreLine).AddWater(*mesh, {0, columns, origin, 0.0f});
        }
        if (last + 1 == sections.size()) {
            const auto seamRow = static_cast<uint32_t>(last - first);
            RiverEnd::Mouth(centreLine).AddWater(*mesh, {seamRow, columns, origin, sections.back().distance});
        }
        chunk.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        auto& surface = chunk.AddComponent<engine::MeshRenderer>();
        surface.SetMaterial(material);
        // The water takes the shadows of what floats on it; its own waves throw none.
        surface.castShadows = false;
        chunk.AddComponent<engine::MeshCollider>().SetMesh(mesh->positions, mesh->indices);
        chunk.AddComponent<Water>().m_moveSpeed = {0.0f, -kScrollSpeed};
    }
}

}  // namespace

void RiverWater::Build(const std::vector<RiverPoint>& centreLine, std::shared_ptr<engine::Material> material,
                       uint64_t seed) {
    const RiverStations river(centreLine, kCellLength);
    const std::vector<RiverStation>& sections = river.stations();
    ShapingObject("RiverShape", CrossSectionGrid(sections, 0, sections.size() - 1, kUnderBank + kShapeMargin,
                                                 1, Vector3::zero));
    BuildRoughWater(river, seed);
    BuildChunks(sections, centreLine, std::move(material));
}

}  // namespace content
