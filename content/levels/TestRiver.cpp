#include "content/levels/TestRiver.h"

#include <cmath>
#include <cstdint>

#include "content/ProjectLayers.h"
#include "content/kayak/KayakPrefab.h"
#include "content/visuals/Paint.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GameManager.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/LevelCameraParameters.h"
#include "game/kayak/River.h"
#include "game/level_objects/Trigger_LevelFinish.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStraightLength = 60.0f;
constexpr float kBendRadius = 40.0f;
constexpr float kBendDegrees = 30.0f;
constexpr float kRunOutLength = 30.0f;
constexpr float kBankHeight = 3.0f;
constexpr float kBankThickness = 1.0f;
constexpr float kUpstreamMargin = 10.0f;
constexpr engine::Color kWaterColor{0.16f, 0.45f, 0.70f, 1.0f};
constexpr engine::Color kBankColor{0.33f, 0.55f, 0.25f, 1.0f};
constexpr engine::Color kFinishColor{0.95f, 0.95f, 0.95f, 1.0f};

Vector3 SideOf(const Vector3& from, const Vector3& to) {
    const Vector3 along = (to - from).Normalized();
    return {along.z, 0.0f, -along.x};  // to the right of the flow
}

// A flat strip of two triangles per centre-line segment, on the "River" layer.
void BuildRiverBed(const std::vector<Vector3>& line) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    for (size_t i = 0; i < line.size(); ++i) {
        const Vector3 side = SideOf(line[i == 0 ? 0 : i - 1], line[i == 0 ? 1 : i]) * TestRiver::kHalfWidth;
        vertices.push_back(line[i] - side);
        vertices.push_back(line[i] + side);
        if (i > 0) {
            const auto left = static_cast<uint32_t>(2 * i - 2);
            indices.insert(indices.end(), {left, left + 2, left + 1, left + 1, left + 2, left + 3});
        }
    }
    GameObject& bed = GameObject::Create("RiverBed");
    bed.SetLayer(kRiverLayer);
    engine::Mesh water;
    water.positions = vertices;
    water.indices = indices;
    water.RecalculateNormals();
    Paint(bed, std::move(water), kWaterColor);
    bed.AddComponent<engine::MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
}

// One wall per segment on each side, a little taller than any wave. The
// walls collide one by one but are drawn as one combined mesh.
void BuildBanks(const std::vector<Vector3>& line) {
    GameObject& banks = GameObject::Create("Banks");
    std::vector<engine::Mesh> walls;
    std::vector<engine::MeshPart> parts;
    walls.reserve(2 * line.size());
    for (size_t i = 1; i < line.size(); ++i) {
        const Vector3 from = line[i - 1];
        const Vector3 to = line[i];
        const Vector3 side = SideOf(from, to);
        const float length = Vector3::Distance(from, to);
        const float heading = std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
        for (float sign : {-1.0f, 1.0f}) {
            GameObject& wall = GameObject::Create("Bank", banks.transform());
            const Vector3 centre =
                (from + to) * 0.5f + side * (sign * (TestRiver::kHalfWidth + kBankThickness / 2));
            const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, heading, 0.0f);
            wall.transform().SetPositionAndRotation(centre, rotation);
            // Overlap neighbours a little so the bend has no gaps.
            const Vector3 size{kBankThickness, kBankHeight, length + 0.3f};
            wall.AddComponent<engine::BoxCollider>().SetSize(size);
            walls.push_back(engine::MeshBuilder::Box(size));
            parts.push_back({&walls.back(), engine::Matrix4x4::TRS(centre, rotation, Vector3::one)});
        }
    }
    Paint(banks, engine::MeshBuilder::Combine(parts), kBankColor);
}

void BuildFinish(const std::vector<Vector3>& line) {
    const Vector3 end = line[line.size() - 3];
    const Vector3 before = line[line.size() - 4];
    const float heading = std::atan2(end.x - before.x, end.z - before.z) * engine::Mathf::Rad2Deg;
    GameObject& finish = GameObject::Create("Finish");
    finish.transform().SetPositionAndRotation(end, engine::Quaternion::Euler(0.0f, heading, 0.0f));
    auto& volume = finish.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({TestRiver::kHalfWidth * 2, 6.0f, 1.0f});
    finish.AddComponent<Trigger_LevelFinish>();
    // Two posts mark the line.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = GameObject::Create("FinishPost", finish.transform());
        post.transform().SetLocalPosition({side * TestRiver::kHalfWidth, 1.0f, 0.0f});
        Paint(post, engine::MeshBuilder::Cylinder(0.15f, 2.0f), kFinishColor);
    }
}

void BuildSunAndSky() {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    engine::RenderSettings& sky = engine::RenderSettings::Current();
    sky.ambientSkyColor = {0.55f, 0.65f, 0.80f, 1.0f};
    sky.ambientEquatorColor = {0.40f, 0.45f, 0.45f, 1.0f};
    sky.ambientGroundColor = {0.25f, 0.22f, 0.18f, 1.0f};
    sky.fog = true;
    sky.fogColor = {0.62f, 0.76f, 0.88f, 1.0f};
    sky.fogStartDistance = 40.0f;
    sky.fogEndDistance = 160.0f;
}

void BuildCamera() {
    auto& framings = GameObject::Create("CameraParameters").AddComponent<LevelCameraParameters>();
    framings.PrewarmParams = {{0.0f, 3.0f, -6.0f}, {4.0f, 4.0f, 4.0f}, {0.0f, 0.5f, 4.0f}};
    framings.RunningParams = {{0.0f, 4.0f, -7.0f}, {3.0f, 5.0f, 5.0f}, {0.0f, 0.5f, 6.0f}};
    framings.LevelEndParams = {{3.0f, 3.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, {0.0f, 0.5f, 0.0f}};
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition(TestRiver::StartPosition() + framings.PrewarmParams.Offset);
    camera.AddComponent<engine::Camera>().backgroundColor = {0.62f, 0.76f, 0.88f, 1.0f};
    camera.AddComponent<IngameCamera>();
}

}  // namespace

std::vector<Vector3> TestRiver::CentreLine() {
    std::vector<Vector3> line;
    for (float z = -kUpstreamMargin; z <= kStraightLength; z += 1.0f) {
        line.push_back({0.0f, 0.0f, z});
    }
    const Vector3 bendCentre{kBendRadius, 0.0f, kStraightLength};
    const float bend = kBendDegrees * engine::Mathf::Deg2Rad;
    const int bendSteps = static_cast<int>(kBendRadius * bend);
    for (int i = 1; i <= bendSteps; ++i) {
        const float angle = bend * static_cast<float>(i) / static_cast<float>(bendSteps);
        line.push_back(bendCentre +
                       Vector3(-kBendRadius * std::cos(angle), 0.0f, kBendRadius * std::sin(angle)));
    }
    const Vector3 heading{std::sin(bend), 0.0f, std::cos(bend)};
    const Vector3 bendEnd = line.back();
    for (float along = 1.0f; along <= kRunOutLength; along += 1.0f) {
        line.push_back(bendEnd + heading * along);
    }
    return line;
}

Vector3 TestRiver::StartPosition() {
    return {0.0f, 0.3f, 0.0f};
}

void TestRiver::Build() {
    const std::vector<Vector3> line = CentreLine();
    GameObject::Create("River").AddComponent<River>();
    BuildRiverBed(line);
    BuildBanks(line);
    BuildFinish(line);
    GameObject::Create("GameManager").AddComponent<GameManager>();
    const engine::Prefab* kayak = engine::Engine::Get().prefabs().Find(kKayakPrefabName);
    if (kayak != nullptr) {
        engine::Object::Instantiate(*kayak, StartPosition(), engine::Quaternion::identity);
    }
    BuildCamera();
    BuildSunAndSky();
}

}  // namespace content
