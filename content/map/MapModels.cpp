/*
 * Builds the map's node discs, star sockets, gates and sign boards out of simple shapes. Each
 * builder collects coloured parts in a local ModelAssembly, placed relative to the parent's
 * origin, and attaches them with one Build call at the end. The star outline, star positions and
 * tilt are shared through the header, so whatever else draws stars can line up with the sockets
 * made here.
 */
#include "content/map/MapModels.h"

#include <cmath>
#include <vector>

#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content::MapModels {

namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color kPlank{0.55f, 0.36f, 0.20f, 1.0f};
constexpr Color kDeck{1.00f, 0.96f, 0.90f, 1.0f};  // the panels' cream
constexpr Color kStone{0.56f, 0.58f, 0.60f, 1.0f};
constexpr Color kDarkStone{0.40f, 0.42f, 0.45f, 1.0f};
constexpr Color kLockBody{0.30f, 0.32f, 0.36f, 1.0f};
constexpr Color kLockShackle{0.78f, 0.80f, 0.82f, 1.0f};
constexpr Color kSocket{0.45f, 0.50f, 0.52f, 1.0f};
constexpr Color kPennant{1.00f, 0.54f, 0.24f, 1.0f};  // the primary orange
constexpr Color kPole{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kLog{0.45f, 0.30f, 0.17f, 1.0f};

// In the order of LevelThemeType: jungle, winter, volcanic, swamp.
constexpr Color kThemeAccents[] = {{0.30f, 0.69f, 0.31f, 1.0f},
                                   {0.25f, 0.62f, 0.90f, 1.0f},
                                   {0.90f, 0.32f, 0.18f, 1.0f},
                                   {0.55f, 0.62f, 0.22f, 1.0f}};

// Open and locked nodes share this radius, so both discs are 4.6 m across.
constexpr float kNodeRadius = 2.3f;

}  // namespace

// Uses 22 vertices: the front centre is 0 with its outline at 1 to 10, the back centre is 11 with
// its outline at 12 to 21. Adding 11 to a front index therefore gives the vertex behind it, which
// the index loop relies on.
Mesh Star(float radius, float thickness) {
    Mesh star;
    const float inner = radius * 0.45f;
    // Front and back fans round a centre, then the rim between them.
    for (float z : {-thickness * 0.5f, thickness * 0.5f}) {
        star.positions.push_back({0.0f, 0.0f, z});
        for (int i = 0; i < 10; ++i) {
            const float angle = static_cast<float>(i) * engine::Mathf::PI / 5.0f;
            // Steps of 36 degrees alternate between point and notch, starting with a point
            // straight up at i = 0.
            const float reach = i % 2 == 0 ? radius : inner;
            star.positions.push_back({std::sin(angle) * reach, std::cos(angle) * reach, z});
        }
    }
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t a = 1 + i;
        // The remainder closes the outline: at i = 9, a is 10 and b wraps to 1.
        const uint32_t b = 1 + (i + 1) % 10;
        star.indices.insert(star.indices.end(), {0, a, b});             // front, facing -z
        star.indices.insert(star.indices.end(), {11, 11 + b, 11 + a});  // back
        star.indices.insert(star.indices.end(), {a, 11 + a, 11 + b, a, 11 + b, b});
    }
    star.RecalculateNormals();
    return star;
}

// The outer two stars sit lower than the middle one: k = 1 gives (-1.25, 2.55, 1), k = 2 gives (0,
// 2.9, 1).
Vector3 StarSpot(int k) {
    const float across = static_cast<float>(k - 2);
    return {across * 1.25f, 2.9f - std::abs(across) * 0.35f, 1.0f};
}

void OpenNode(engine::GameObject& parent, LevelThemeType theme) {
    ModelAssembly raft;
    raft.Add(MeshBuilder::Cylinder(kNodeRadius, 0.4f, 28), kPlank, Place({0, 0.1f, 0}));
    raft.Add(MeshBuilder::Cylinder(kNodeRadius - 0.3f, 0.12f, 28), kDeck, Place({0, 0.34f, 0}));
    // The theme's number indexes kThemeAccents without a range check, so a new theme needs its
    // colour there, in the same order.
    raft.Add(MeshBuilder::Torus(kNodeRadius - 0.1f, 0.14f, 32, 8), kThemeAccents[static_cast<int>(theme)],
             Place({0, 0.32f, 0}));
    raft.Add(MeshBuilder::Cylinder(0.05f, 1.6f, 8), kPole, Place({1.5f, 1.1f, 1.0f}));
    raft.Add(MeshBuilder::Box({0.04f, 0.5f, 0.7f}), kPennant, Place({1.5f, 1.7f, 1.35f}));
    raft.Build(parent, "Raft");
}

void LockedNode(engine::GameObject& parent) {
    ModelAssembly stone;
    stone.Add(MeshBuilder::Cylinder(kNodeRadius, 0.4f, 28), kDarkStone, Place({0, 0.1f, 0}));
    stone.Add(MeshBuilder::Cylinder(kNodeRadius - 0.3f, 0.12f, 28), kStone, Place({0, 0.34f, 0}));
    stone.Add(MeshBuilder::Box({0.9f, 0.75f, 0.35f}), kLockBody, Place({0, 1.3f, 1.4f}, {-20, 0, 0}));
    // A torus lies flat by default, as the raft's rim shows. Of the -110 degrees, -90 stands the
    // shackle up and -20 gives it the lean of the lock's body.
    stone.Add(MeshBuilder::Torus(0.28f, 0.08f, 20, 6), kLockShackle, Place({0, 1.75f, 1.55f}, {-110, 0, 0}));
    stone.Build(parent, "Stone");
}

void StarSockets(engine::GameObject& parent) {
    ModelAssembly sockets;
    const Mesh star = Star(0.55f, 0.08f);
    for (int k = 1; k <= 3; ++k) {
        // Moved down and back, directly behind the tilted face, so that a star placed at StarSpot
        // itself stands in front of its socket.
        sockets.Add(star, kSocket, Place(StarSpot(k) + Vector3{0, -0.04f, 0.04f}, {kStarTilt, 0, 0}));
    }
    sockets.Build(parent, "StarSockets");
}

// `span` runs between the towers' centres; each is 1.4 m wide, so the clear opening is span - 1.4.
void GateTowers(engine::GameObject& parent, float span) {
    ModelAssembly towers;
    for (float side : {-0.5f, 0.5f}) {
        const Vector3 foot{side * span, 0.0f, 0.0f};
        towers.Add(MeshBuilder::Box({1.4f, kTowerHeight, 1.4f}), kStone,
                   Place(foot + Vector3{0, kTowerHeight / 2, 0}));
        towers.Add(MeshBuilder::Box({1.7f, 0.4f, 1.7f}), kDarkStone,
                   Place(foot + Vector3{0, kTowerHeight, 0}));
    }
    towers.Build(parent, "Towers");
}

void GateClosed(engine::GameObject& parent, float span) {
    ModelAssembly logs;
    // Rounding down keeps the logs at least 0.55 m apart. A span of 10 gives 18 steps of about
    // 0.56 m and 17 logs, as the loop leaves out both ends, where the towers stand. Below 1.1 m
    // there are no upright logs, just the two crossbars.
    const int count = static_cast<int>(span / 0.55f);
    for (int i = 1; i < count; ++i) {
        const float x = -span * 0.5f + static_cast<float>(i) * span / static_cast<float>(count);
        logs.Add(MeshBuilder::Cylinder(0.2f, 3.2f, 8), kLog, Place({x, 1.6f, 0}));
    }
    logs.Add(MeshBuilder::Box({span, 0.3f, 0.3f}), kLog, Place({0, 2.6f, -0.2f}));
    logs.Add(MeshBuilder::Box({span, 0.3f, 0.3f}), kLog, Place({0, 0.9f, -0.2f}));
    logs.Build(parent, "Portcullis");
}

void GateBroken(engine::GameObject& parent, float span) {
    ModelAssembly logs;
    const float tilts[] = {70.0f, -60.0f, 80.0f, -75.0f};
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Even logs fall to the left and odd ones to the right, centred beyond the towers'
        // centres. With a span of 10, logs 0 and 1 lie at -5.9 and 5.9, logs 2 and 3 at -6.4 and
        // 6.4.
        const float x = side * (span * 0.5f + 0.9f + static_cast<float>(i / 2) * 0.5f);
        logs.Add(MeshBuilder::Cylinder(0.2f, 3.0f, 8), kLog,
                 Place({x, 0.5f, static_cast<float>(i) - 1.5f}, {0, 20.0f * side, tilts[i]}));
    }
    logs.Build(parent, "FallenLogs");
}

void Board(engine::GameObject& parent, const engine::Vector2& size) {
    ModelAssembly board;
    const Vector3 tilt{kStarTilt, 0.0f, 0.0f};
    board.Add(MeshBuilder::Box({size.x + 0.3f, size.y + 0.3f, 0.12f}), kPlank, Place({0, 0, 0.08f}, tilt));
    board.Add(MeshBuilder::Box({size.x, size.y, 0.1f}), kDeck, Place(Vector3::zero, tilt));
    board.Build(parent, "Board");
}

}  // namespace content::MapModels
