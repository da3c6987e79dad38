#include "content/levels/RiverBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "content/ProjectLayers.h"
#include "content/levels/BankScenery.h"
#include "content/levels/GroundSlabs.h"
#include "content/levels/Hinterland.h"
#include "content/levels/Landform.h"
#include "content/levels/RiverEnd.h"
#include "content/levels/RiverWater.h"
#include "content/visuals/Paint.h"
#include "content/visuals/RiverSurface.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"
#include "game/kayak/River.h"
#include "game/kayak/RiverCourse.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kBankOverlap = 0.3f;  // neighbouring walls overlap, so bends have no gaps

constexpr float kMaxMitre = 2.0f;  // a bend sharper than 120 degrees at one point gets a blunt corner

// Horizontal unit vector to the right of the flow along segment `to - 1` to `to`.
Vector3 SegmentSide(const std::vector<RiverPoint>& line, size_t to) {
    Vector3 along = line[to].position - line[to - 1].position;
    along.y = 0.0f;
    along = along.Normalized();
    return {along.z, 0.0f, -along.x};
}

// From point i towards the right bank's edge there, per metre of half width:
// on the bisector of the neighbouring segments' sides and long enough to be a
// half width from both, so the two walls that meet at a point meet there
// face to face, and a bend leaves no notch a boat can wedge its bow in.
Vector3 EdgeOffsetAt(const std::vector<RiverPoint>& line, size_t i) {
    const Vector3 before = SegmentSide(line, i == 0 ? 1 : i);
    const Vector3 after = SegmentSide(line, i + 1 == line.size() ? i : i + 1);
    const Vector3 bisector = (before + after).Normalized();
    return bisector * std::min(kMaxMitre, 1.0f / Vector3::Dot(bisector, before));
}

// The water's edge at point i: `sign` -1 on the left bank, 1 on the right.
Vector3 EdgeAt(const std::vector<RiverPoint>& line, size_t i, float sign) {
    return line[i].position + EdgeOffsetAt(line, i) * (sign * line[i].width * 0.5f);
}

// A strip of two triangles per segment, wound to face up. The water shows
// where it is.
void BuildBed(const std::vector<RiverPoint>& line) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(2 * line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        vertices.push_back(EdgeAt(line, i, -1.0f));
        vertices.push_back(EdgeAt(line, i, 1.0f));
        if (i > 0) {
            const auto left = static_cast<uint32_t>(2 * i - 2);
            indices.insert(indices.end(), {left, left + 2, left + 1, left + 1, left + 2, left + 3});
        }
    }
    GameObject& bed = GameObject::Create("RiverBed");
    bed.SetLayer(kRiverLayer);
    bed.AddComponent<engine::MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
}

// A bank's face across, from under the water to the land on the wall top:
// metres out from the water's edge and up from the water, as shares of the
// wall's thickness and of the bank's height, and how far noise moves each.
struct BankRow {
    float out;
    float up;
    float wander;  // metres the row wanders out and back along the river
};
constexpr std::array<BankRow, 5> kBankProfile = {{
    {-0.5f, -0.12f, 0.0f},  // under the water, so no gap shows at the waterline
    {0.05f, 0.06f, 0.05f},  // the wet edge
    {0.3f, 0.45f, 0.2f},
    {0.5f, 0.85f, 0.1f},
    {0.6f, 1.0f, 0.0f},  // where the land begins over the wall top (Landform::kColumns[0])
}};
constexpr float kBankNoiseScale = 0.35f;  // noise cells per metre along the bank

// The bank's colour at a row: dark and wet at the water, earth and rock
// streaked by noise up the face, the land's own colour at the top.
engine::Color BankColour(const Landform& land, const Vector3& point, size_t row, float streak) {
    const engine::Color top = land.ColourAt(point, Landform::kColumns[0]);
    if (row + 1 == kBankProfile.size()) {
        return top;
    }
    const float share = static_cast<float>(row) / static_cast<float>(kBankProfile.size() - 1);
    const engine::Color face = land.BankFaceColour(top, share);
    const float shade = row < 2 ? 0.55f : 0.8f + 0.35f * streak;
    return {face.r * shade, face.g * shade, face.b * shade, 1.0f};
}

// One surface per side along the whole river, each point's cross-section
// shared by the segments before and after it, so the banks run on without
// joints; it slopes up across the wall and leaves the walls' colliders as
// they are.
engine::Mesh BankSurface(const std::vector<RiverPoint>& line, const Landform& land) {
    engine::Mesh mesh;
    for (float sign : {-1.0f, 1.0f}) {
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (size_t i = 0; i < line.size(); ++i) {
            const Vector3 edge = EdgeAt(line, i, sign);
            const Vector3 outwards = EdgeOffsetAt(line, i).Normalized() * sign;
            for (size_t row = 0; row < kBankProfile.size(); ++row) {
                const BankRow& r = kBankProfile[row];
                const float streak = engine::Perlin::Noise(
                    edge.x * kBankNoiseScale + 3.1f * static_cast<float>(row), edge.z * kBankNoiseScale);
                const float out = r.out * RiverBuilder::kBankThickness + r.wander * (2.0f * streak - 1.0f);
                Vector3 point = edge + outwards * out;
                point.y = row + 1 == kBankProfile.size()
                              ? land.Height(point, line[i].bankHeight, Landform::kColumns[0])
                              : edge.y + r.up * line[i].bankHeight;
                mesh.positions.push_back(point);
                mesh.colors.push_back(BankColour(land, point, row, streak));
            }
        }
        engine::MeshBuilder::AddGridTriangles(mesh, first, static_cast<int>(kBankProfile.size()) - 1,
                                              static_cast<int>(line.size()) - 1, sign < 0.0f);
    }
    mesh.RecalculateNormals();
    return mesh;
}

// The walls the kayak meets, as boxes, drawn as the sloped land of BankSurface.
void BuildBanks(const std::vector<RiverPoint>& line, const Landform& land) {
    GameObject& banks = GameObject::Create("Banks");
    const std::shared_ptr<engine::PhysicMaterial> shore = RiverBuilder::ShoreMaterial();
    // Each wall's face runs from the river's edge at one point to its edge at
    // the next, so where the river widens, narrows or bends the wall turns
    // with it and meets its neighbour without a notch.
    for (size_t i = 1; i < line.size(); ++i) {
        const float height = (line[i - 1].bankHeight + line[i].bankHeight) * 0.5f;
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 faceFrom = EdgeAt(line, i - 1, sign);
            const Vector3 faceTo = EdgeAt(line, i, sign);
            Vector3 along = faceTo - faceFrom;
            along.y = 0.0f;
            const float heading = std::atan2(along.x, along.z) * engine::Mathf::Rad2Deg;
            const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, heading, 0.0f);
            const Vector3 outwards = Vector3(along.z, 0.0f, -along.x).Normalized() * sign;
            const Vector3 centre = (faceFrom + faceTo) * 0.5f +
                                   outwards * (RiverBuilder::kBankThickness / 2) +
                                   Vector3(0, height / 2 - 0.5f, 0);
            GameObject& wall = GameObject::Create("Bank", banks.transform());
            wall.transform().SetPositionAndRotation(centre, rotation);
            const Vector3 size{RiverBuilder::kBankThickness, height + 1.0f, along.Magnitude() + kBankOverlap};
            auto& collider = wall.AddComponent<engine::BoxCollider>();
            collider.SetSize(size);
            collider.SetMaterial(shore);
        }
    }
    PaintVertexColours(banks, BankSurface(line, land));
}

// The bed and the land of each end; the water is the river's own.
void BuildEnds(const std::vector<RiverPoint>& line, const Landform& land, GroundSlabs& solid) {
    for (const RiverEnd& end : {RiverEnd::Source(line), RiverEnd::Mouth(line)}) {
        const engine::Mesh bed = end.Bed();
        GameObject& under = GameObject::Create("RiverBed");
        under.SetLayer(kRiverLayer);
        under.AddComponent<engine::MeshCollider>().SetMesh(bed.positions, bed.indices);
        PaintVertexColours(GameObject::Create("RiverEnd"), end.Land(land, solid));
    }
}

void BuildWater(const std::vector<RiverPoint>& line, const LandscapeLook& look, uint64_t seed) {
    auto material = MakeRiverMaterial(look);
    if (River* river = River::Instance()) {
        river->m_riverMaterial = material;
    }
    RiverWater::Build(line, std::move(material), seed);
}

}  // namespace

std::shared_ptr<engine::PhysicMaterial> RiverBuilder::ShoreMaterial() {
    return std::make_shared<engine::PhysicMaterial>(engine::PhysicMaterial{"Shore", 0.1f, 0.1f, 0.0f});
}

void RiverBuilder::Build(const std::vector<RiverPoint>& centreLine, LevelThemeType landscape,
                         int levelIndex) {
    if (centreLine.size() < 2) {
        engine::Log::Error("A river needs at least two centre-line points; got " +
                           std::to_string(centreLine.size()));
        return;
    }
    const LandscapeLook& look = LandscapeLookOf(landscape);
    const auto seed = static_cast<uint64_t>(levelIndex);
    const Landform land(landscape, seed);
    BuildBed(centreLine);
    BuildBanks(centreLine, land);
    BuildWater(centreLine, look, seed);
    GroundSlabs solid(GameObject::Create("Ground").transform());
    BankScenery::Build(centreLine, landscape, land, solid, seed);
    BuildEnds(centreLine, land, solid);
    Hinterland::Build(centreLine, land, LevelBounds(centreLine), solid);
    auto& course = GameObject::Create("RiverCourse").AddComponent<RiverCourse>();
    for (const RiverPoint& point : centreLine) {
        course.CentreLine.push_back(point.position);
    }
}

engine::Bounds RiverBuilder::LevelBounds(const std::vector<RiverPoint>& centreLine) {
    engine::Bounds box{centreLine.front().position, centreLine.front().position};
    const auto take = [&box](const Vector3& point) {
        box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y), std::min(box.min.z, point.z)};
        box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y), std::max(box.max.z, point.z)};
    };
    for (const RiverPoint& point : centreLine) {
        const float half = point.width * 0.5f;
        take(point.position - Vector3(half, 0.0f, half));
        take(point.position + Vector3(half, 0.0f, half));
    }
    for (const RiverEnd& end : {RiverEnd::Source(centreLine), RiverEnd::Mouth(centreLine)}) {
        for (int row = 0; row <= RiverEnd::kRows; ++row) {
            const float angle = engine::Mathf::PI * static_cast<float>(row) / RiverEnd::kRows;
            take(end.centre() + end.Direction(angle) * end.WaterRadius(angle));
        }
    }
    box.min -= Vector3(kLevelMargin, Landform::kShoreDepth, kLevelMargin);
    box.max += Vector3(kLevelMargin, kLevelMargin, kLevelMargin);
    return box;
}

}  // namespace content
