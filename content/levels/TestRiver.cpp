#include "content/levels/TestRiver.h"

#include "content/levels/LevelBuilder.h"
#include "content/levels/RiverBuilder.h"

#include <cmath>

#include "content/kayak/KayakPrefab.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/LevelCameraParameters.h"
#include "game/kayak/River.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStraightLength = 60.0f;
constexpr float kBendRadius = 40.0f;
constexpr float kBendDegrees = 30.0f;
constexpr float kRunOutLength = 30.0f;
constexpr float kBankHeight = 3.0f;
constexpr float kUpstreamMargin = 10.0f;

void BuildFinish(const std::vector<Vector3>& line) {
    const Vector3 end = line[line.size() - 3];
    const Vector3 before = line[line.size() - 4];
    const float heading = std::atan2(end.x - before.x, end.z - before.z) * engine::Mathf::Rad2Deg;
    LevelBuilder::BuildFinish({{end, heading}, TestRiver::kHalfWidth * 2});
}

void BuildCamera() {
    auto& framings = GameObject::Create("CameraParameters").AddComponent<LevelCameraParameters>();
    framings.PrewarmParams = {{0.0f, 3.0f, -6.0f}, {4.0f, 4.0f, 4.0f}, {0.0f, 0.5f, 4.0f}};
    framings.RunningParams = {{0.0f, 4.0f, -7.0f}, {3.0f, 5.0f, 5.0f}, {0.0f, 0.5f, 6.0f}};
    framings.LevelEndParams = {{3.0f, 3.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, {0.0f, 0.5f, 0.0f}};
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition(TestRiver::StartPosition() + framings.PrewarmParams.Offset);
    camera.AddComponent<engine::Camera>().backgroundColor = LandscapeLookOf(LevelThemeType::Jungle).sky;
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
    std::vector<RiverPoint> course;
    for (const Vector3& point : line) {
        course.push_back({point, TestRiver::kHalfWidth * 2, kBankHeight});
    }
    const LandscapeLook& look = LandscapeLookOf(LevelThemeType::Jungle);
    RiverBuilder::Build(course, {look.water, look.bank});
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
