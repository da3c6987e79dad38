#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

// The level-sized scene of the physics step benchmarks, as plain data, so the
// engine's scene and the bare-Bullet one are built from the same numbers: a
// level's count of objects (9 river-bed meshes of 8,732 triangles in all, 240
// static bank boxes, 44 triggers, 21 floating boxes of which the first is the
// kayak, one 12 x 7 cloth), 47 rays down onto the bed each step, a buoyancy
// force on each floating box, and the kayak pushed downstream.
namespace levelscene {

constexpr float kStep = 0.02f;
constexpr int kRiverLayer = 8;
constexpr float kRayLength = 4.0f;
constexpr int kClothColumns = 12;
constexpr int kClothRows = 7;
constexpr float kClothWidth = 1.2f;
constexpr float kClothHeight = 0.7f;
constexpr float kClothMass = 0.3f;
const engine::Vector3 kClothPole{14.0f, 2.0f, 190.0f};
const engine::Vector3 kWind{0.0f, 0.0f, 3.0f};

struct Mesh {
    std::vector<engine::Vector3> vertices;
    std::vector<uint32_t> indices;
};

struct Box {
    engine::Vector3 centre;
    engine::Vector3 size;
};

std::vector<Mesh> RiverBed();
std::vector<Box> Banks();
std::vector<Box> Triggers();
std::vector<Box> Floaters();
// Where the 47 rays of a step start, from the floaters' positions: two under
// each floater and five more under the kayak.
void RayOrigins(const std::vector<engine::Vector3>& floaters, std::vector<engine::Vector3>& origins);
// The force on a floater whose ray found the bed at `bedHeight` (none: no
// force), and the kayak's push: the same arithmetic in both scenes.
engine::Vector3 Buoyancy(const engine::Vector3& position, bool found, float bedHeight, float mass);
engine::Vector3 KayakPush(int step, const engine::Vector3& kayak, const engine::Vector3& velocity);

}  // namespace levelscene
