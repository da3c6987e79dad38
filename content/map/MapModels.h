#pragma once

#include "content/levels/LevelDescription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace content {

// The map's own models, each a child of `parent` drawn in one call.
namespace MapModels {

// A five-pointed star standing upright (facing -z), `radius` to its points.
engine::Mesh Star(float radius, float thickness);

// An open level: a round raft of planks with a cream deck, a rim in the
// landscape's colour and a pennant, about 1.8 m across.
void OpenNode(engine::GameObject& parent, LevelThemeType theme);
// A locked level: a grey stone disc with a padlock on it.
void LockedNode(engine::GameObject& parent);
// Three empty star sockets above a node, where its earned stars show.
void StarSockets(engine::GameObject& parent);
// A star gate across the river: two stone towers and, closed, a portcullis of
// logs between them; broken, the logs lie scattered.
inline constexpr float kTowerHeight = 4.0f;
void GateTowers(engine::GameObject& parent, float span);
void GateClosed(engine::GameObject& parent, float span);
void GateBroken(engine::GameObject& parent, float span);

// A cream board with a dark rim, upright and facing the camera, for a sign's text.
void Board(engine::GameObject& parent, const engine::Vector2& size);

// The gold of an earned star, and where star k (1..3) of a node stands.
inline constexpr engine::Color kStarGold{1.00f, 0.79f, 0.24f, 1.0f};
engine::Vector3 StarSpot(int k);
// Degrees about x that turn a node's stars up towards the map's camera.
inline constexpr float kStarTilt = 45.0f;

}  // namespace MapModels

}  // namespace content
