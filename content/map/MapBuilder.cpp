#include "content/map/MapBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/map/MapLandscape.h"
#include "content/map/MapLayout.h"
#include "content/map/MapModels.h"
#include "content/map/MapPopups.h"
#include "content/visuals/Paint.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "game/environment/VFX.h"
#include "game/kayak/UserInput.h"
#include "game/map/MapInitializer.h"
#include "game/map/MapManager.h"
#include "game/map/MapTapRaycaster.h"
#include "game/map/Map_Camera.h"
#include "game/map/Map_LevelNode.h"
#include "game/map/Map_Lighting.h"
#include "game/map/Map_StarGate.h"
#include "game/progress/LevelLibrary.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr Color kPanelText{0.12f, 0.30f, 0.36f, 1.0f};  // dark teal, as on the screens' panels
constexpr float kNodeTapRadius = 2.6f;
// The camera above and behind the node it looks at.
constexpr Vector3 kCameraOffset{0.0f, 28.0f, -17.0f};
constexpr float kCameraPitch = 52.0f;
constexpr float kGateSpan = 2.0f * MapLayout::kRiverHalfWidth + 2.0f;

std::vector<LevelThemeType> ThemesOf(const LevelSet& levels) {
    std::vector<LevelThemeType> themes;
    for (const LevelDescription& level : levels.levels) {
        themes.push_back(level.theme);
    }
    return themes;
}

engine::TextMesh& Label(GameObject& parent, const char* name, const Vector3& at, float size,
                        const Color& color) {
    GameObject& label = GameObject::Create(name, parent.transform());
    label.transform().SetLocalPosition(at);
    auto& text = label.AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.color = color;
    return text;
}

GameObject& Part(GameObject& parent, const char* name) {
    return GameObject::Create(name, parent.transform());
}

GameObject& GoldStar(GameObject& parent, int k) {
    GameObject& star = Part(parent, "Star");
    star.transform().SetLocalPosition(MapModels::StarSpot(k));
    star.transform().SetLocalEulerAngles({MapModels::kStarTilt, 0.0f, 0.0f});
    Paint(star, MapModels::Star(0.62f, 0.14f), MapModels::kStarGold);
    return star;
}

// A burst of gold sparks when the node opens.
VFX& UnlockEffect(GameObject& node) {
    GameObject& effect = Part(node, "UnlockVFX");
    effect.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto& sparks = effect.AddComponent<engine::ParticleSystem>();
    sparks.loop = false;
    sparks.emissionRate = 0.0f;
    sparks.burstCount = 60;
    sparks.duration = 0.2f;
    sparks.startLifetime = 1.2f;
    sparks.startSpeed = 8.0f;
    sparks.startSize = 0.45f;
    sparks.startColor = MapModels::kStarGold;
    sparks.gravity = {0.0f, -7.0f, 0.0f};
    sparks.spreadAngle = 70.0f;
    auto& vfx = effect.AddComponent<VFX>();
    vfx.m_particles = {sparks};
    return vfx;
}

// Built inactive: the node reads its gate when it wakes.
Map_LevelNode& BuildNode(GameObject& map, const MapLayout& layout, LevelData& level) {
    GameObject& object = GameObject::Create("LevelNode" + std::to_string(level.Index), map.transform());
    object.SetActive(false);
    object.transform().SetPosition(layout.NodePosition(level.Index));
    object.AddComponent<engine::SphereCollider>().SetRadius(kNodeTapRadius);
    auto& node = object.AddComponent<Map_LevelNode>();
    node.m_levelData = level;
    GameObject& open = Part(object, "Unlocked");
    MapModels::OpenNode(open, layout.ThemeOf(level.Index));
    MapModels::StarSockets(open);
    node.m_contentUnlocked = open;
    GameObject& locked = Part(object, "Locked");
    MapModels::LockedNode(locked);
    node.m_contentLocked = locked;
    node.m_star1 = GoldStar(open, 1);
    node.m_star2 = GoldStar(open, 2);
    node.m_star3 = GoldStar(open, 3);
    node.m_levelText = Label(object, "LevelText", {0.0f, 1.5f, -1.2f}, 2.6f, kPanelText);
    node.m_unlockVFX = UnlockEffect(object);
    node.m_buttonAudio = {"ButtonClick"};
    node.m_buttonAudioLocked = {"Error"};
    return node;
}

// The sign of the stars a gate asks for, on top of the tower away from the
// gated node: seen from the level before, anything higher over the river
// would stand in front of that node, its number and its stars.
void GateSign(GameObject& gate, Map_StarGate& starGate, float side) {
    GameObject& sign = Part(gate, "Sign");
    sign.transform().SetLocalPosition({side * 0.5f * kGateSpan, MapModels::kTowerHeight + 0.9f, 0.0f});
    MapModels::Board(sign, {3.0f, 1.5f});
    starGate.m_textAmount = Label(sign, "Amount", {-0.5f, 0.0f, -0.2f}, 1.2f, kPanelText);
    GameObject& star = Part(sign, "Star");
    star.transform().SetLocalPosition({0.75f, 0.0f, -0.2f});
    Paint(star, MapModels::Star(0.5f, 0.14f), MapModels::kStarGold);
}

// The notice lies low on the water before the gate, under the gate on the
// screen, so it covers neither the gate nor the nodes beyond it.
void GateNotice(GameObject& gate, Map_StarGate& starGate) {
    GameObject& notice = Part(gate, "Notification");
    notice.transform().SetLocalPosition({0.0f, 1.5f, -3.4f});
    MapModels::Board(notice, {16.0f, 1.8f});
    starGate.m_notificationText = Label(notice, "NotificationText", {0.0f, 0.0f, -0.2f}, 1.05f, kPanelText);
    notice.SetActive(false);
    starGate.m_notification = notice;
}

// Across the river half way between the gated level and the one before it.
Map_StarGate& BuildGate(const MapLayout& layout, int level, int requiredStars, Map_LevelNode& previous) {
    const float z = layout.BandStart(level);
    const float x = layout.RiverX(z);
    GameObject& object = GameObject::Create("StarGate" + std::to_string(level));
    object.transform().SetPosition({x, 0.0f, z});
    MapModels::GateTowers(object, kGateSpan);
    auto& gate = object.AddComponent<Map_StarGate>();
    GameObject& solid = Part(object, "GateSolid");
    MapModels::GateClosed(solid, kGateSpan);
    GameObject& broken = Part(object, "GateBroken");
    MapModels::GateBroken(broken, kGateSpan);
    gate.m_gateSolid = solid;
    gate.m_gateBroken = broken;
    gate.m_prevLevelNode = previous;
    gate.m_requiredStars = requiredStars;
    GateSign(object, gate, layout.NodePosition(level).x > x ? -1.0f : 1.0f);
    GateNotice(object, gate);
    return gate;
}

std::vector<Map_LevelNode*> BuildNodes(GameObject& map, const MapLayout& layout) {
    std::vector<Map_LevelNode*> nodes;
    const LevelLibrary* library = LevelLibrary::Instance();
    if (library == nullptr) {
        engine::Log::Error("The map has no level catalogue; it shows no level nodes");
        return nodes;
    }
    for (const engine::Ref<LevelData>& level : library->Levels) {
        if (level) {
            nodes.push_back(&BuildNode(map, layout, *level));
        }
    }
    return nodes;
}

void BuildGates(const std::vector<Map_LevelNode*>& nodes, const MapLayout& layout) {
    for (const MapBuilder::Gate& placed : MapBuilder::kGates) {
        const auto index = static_cast<size_t>(placed.level - 1);
        if (index == 0 || index >= nodes.size()) {
            continue;
        }
        nodes[index]->m_starGate = BuildGate(layout, placed.level, placed.requiredStars, *nodes[index - 1]);
    }
}

// Each level's light at its node, after the sun and sky of the first.
void BuildLighting(const MapLayout& layout, engine::Camera& camera) {
    auto& lighting = GameObject::Create("MapLighting").AddComponent<Map_Lighting>();
    lighting.m_camera = camera;
    lighting.m_sun = engine::Object::FindObjectOfType<engine::Light>();
    lighting.m_lookAhead = kCameraOffset.y / std::tan(kCameraPitch * engine::Mathf::Deg2Rad);
    for (int level = 1; level <= layout.levelCount(); ++level) {
        const LandscapeLook& look = LandscapeLookOf(layout.ThemeOf(level));
        lighting.m_keys.push_back({layout.NodePosition(level).z, look});
    }
}

void BuildCamera(const MapLayout& layout, int levelCount) {
    GameObject& object = GameObject::Create("Main Camera");
    object.transform().SetPosition(Vector3{0.0f, 0.0f, layout.NodePosition(1).z} + kCameraOffset);
    object.transform().SetEulerAngles({kCameraPitch, 0.0f, 0.0f});
    object.AddComponent<engine::Camera>().backgroundColor = LandscapeLookOf(layout.ThemeOf(1)).sky;
    object.AddComponent<MapTapRaycaster>();
    auto& camera = object.AddComponent<Map_Camera>();
    camera.m_movementYLimitMinMax = {0.0f, layout.NodePosition(levelCount).z};
    BuildLighting(layout, *object.GetComponent<engine::Camera>());
}

void BuildInput() {
    GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    // Not a UI element, so a finger on it never counts as over the UI.
    GameObject::Create("MapInput").AddComponent<UserInput>();
}

}  // namespace

void MapBuilder::Build(const LevelSet& levels) {
    const MapLayout layout(ThemesOf(levels));
    MapLandscape::Build(layout);
    BuildInput();
    GameObject& map = GameObject::Create("Map");
    const std::vector<Map_LevelNode*> nodes = BuildNodes(map, layout);
    BuildGates(nodes, layout);
    for (Map_LevelNode* node : nodes) {
        node->gameObject().SetActive(true);
    }
    // Created once its nodes are awake, so it finds them and their requirements.
    map.AddComponent<MapManager>();
    map.AddComponent<MapInitializer>();
    // After the manager, which takes the screen's popup stack.
    BuildMapUi();
    BuildCamera(layout, static_cast<int>(nodes.size()));
}

}  // namespace content
