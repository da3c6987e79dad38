#include "content/levels/RiverBuilder.h"

#include <cmath>
#include <cstdint>

#include "content/ProjectLayers.h"
#include "content/levels/BankScenery.h"
#include "content/levels/RiverWater.h"
#include "content/visuals/Paint.h"
#include "content/visuals/RiverSurface.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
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

// Horizontal unit vector to the right of the flow at point i.
Vector3 SideAt(const std::vector<RiverPoint>& line, size_t i) {
    const size_t from = i == 0 ? 0 : i - 1;
    const size_t to = i == 0 ? 1 : i;
    Vector3 along = line[to].position - line[from].position;
    along.y = 0.0f;
    along = along.Normalized();
    return {along.z, 0.0f, -along.x};
}

// A strip of two triangles per segment, wound to face up. The water shows
// where it is.
void BuildBed(const std::vector<RiverPoint>& line) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(2 * line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const Vector3 half = SideAt(line, i) * (line[i].width * 0.5f);
        vertices.push_back(line[i].position - half);
        vertices.push_back(line[i].position + half);
        if (i > 0) {
            const auto left = static_cast<uint32_t>(2 * i - 2);
            indices.insert(indices.end(), {left, left + 2, left + 1, left + 1, left + 2, left + 3});
        }
    }
    GameObject& bed = GameObject::Create("RiverBed");
    bed.SetLayer(kRiverLayer);
    bed.AddComponent<engine::MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
}

void BuildBanks(const std::vector<RiverPoint>& line, const LandscapeLook& look) {
    GameObject& banks = GameObject::Create("Banks");
    std::vector<engine::Mesh> walls;
    std::vector<engine::MeshPart> parts;
    walls.reserve(2 * line.size());
    // Each wall runs from the river's edge at one point to its edge at the
    // next, so where the river widens or narrows the wall turns with it
    // instead of leaving a notch a boat can wedge in.
    for (size_t i = 1; i < line.size(); ++i) {
        const RiverPoint& from = line[i - 1];
        const RiverPoint& to = line[i];
        const Vector3 side = SideAt(line, i);
        const float height = (from.bankHeight + to.bankHeight) * 0.5f;
        for (float sign : {-1.0f, 1.0f}) {
            const auto edge = [&](const RiverPoint& point) {
                return point.position +
                       side * (sign * (point.width * 0.5f + RiverBuilder::kBankThickness / 2));
            };
            Vector3 along = edge(to) - edge(from);
            along.y = 0.0f;
            const float heading = std::atan2(along.x, along.z) * engine::Mathf::Rad2Deg;
            const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, heading, 0.0f);
            const Vector3 centre = (edge(from) + edge(to)) * 0.5f + Vector3(0, height / 2 - 0.5f, 0);
            GameObject& wall = GameObject::Create("Bank", banks.transform());
            wall.transform().SetPositionAndRotation(centre, rotation);
            const Vector3 size{RiverBuilder::kBankThickness, height + 1.0f, along.Magnitude() + kBankOverlap};
            wall.AddComponent<engine::BoxCollider>().SetSize(size);
            walls.push_back(engine::MeshBuilder::Box(size));
            parts.push_back({&walls.back(), engine::Matrix4x4::TRS(centre, rotation, Vector3::one)});
        }
    }
    Paint(banks, engine::MeshBuilder::Combine(parts), look.bank);
}

void BuildWater(const std::vector<RiverPoint>& line, const LandscapeLook& look, uint64_t seed) {
    auto material = MakeRiverMaterial(look);
    if (River* river = River::Instance()) {
        river->m_riverMaterial = material;
    }
    RiverWater::Build(line, std::move(material), seed);
}

}  // namespace

void RiverBuilder::Build(const std::vector<RiverPoint>& centreLine, LevelThemeType landscape,
                         int levelIndex) {
    if (centreLine.size() < 2) {
        engine::Log::Error("A river needs at least two centre-line points; got " +
                           std::to_string(centreLine.size()));
        return;
    }
    const LandscapeLook& look = LandscapeLookOf(landscape);
    const auto seed = static_cast<uint64_t>(levelIndex);
    BuildBed(centreLine);
    BuildBanks(centreLine, look);
    BuildWater(centreLine, look, seed);
    BankScenery::Build(centreLine, landscape, seed);
    auto& course = GameObject::Create("RiverCourse").AddComponent<RiverCourse>();
    for (const RiverPoint& point : centreLine) {
        course.CentreLine.push_back(point.position);
    }
}

}  // namespace content
