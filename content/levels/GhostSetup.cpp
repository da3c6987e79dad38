/*
 * Picks a parking spot for the ghost and sets up the objects that use it. BuildGhostPlace asks
 * GhostParkingSpot for a position and heading, puts a marker there, then wakes the initializer.
 * The spot starts from the finish line but takes its height, heading and sideways shift from the
 * nearest centre line point.
 */
#include "content/levels/GhostSetup.h"

#include <cmath>
#include <limits>

#include "content/ghosts/GhostPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/ghosts/GhostEndTransform.h"
#include "game/ghosts/GhostInitializer.h"

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kPastFinish = 6.0f;
// Room between the parked boat and the bank.
constexpr float kBankClearance = 2.5f;
// Where a kayak's origin floats above the water surface.
constexpr float kFloatHeight = 0.1f;

Vector3 Forward(float rotationY) {
    return Quaternion::Euler(0.0f, rotationY, 0.0f) * Vector3::forward;
}

// Compares squared distances, height included; a tie keeps the earlier point. An empty line gives
// 0, which is no valid index, so callers must check first.
size_t NearestCentrePoint(const std::vector<RiverPoint>& centreLine, const Vector3& to) {
    size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < centreLine.size(); ++i) {
        const float d = (centreLine[i].position - to).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// Downstream at point i, from its neighbours.
float RiverHeadingAt(const std::vector<RiverPoint>& centreLine, size_t i) {
    // At either end the point itself replaces the missing neighbour; a lone point gives a heading
    // of 0.
    const size_t from = i > 0 ? i - 1 : i;
    const size_t to = i + 1 < centreLine.size() ? i + 1 : i;
    const Vector3 along = centreLine[to].position - centreLine[from].position;
    // x comes before z because headings turn from +z: along (1, 0, 1) gives 45 degrees.
    return std::atan2(along.x, along.z) * engine::Mathf::Rad2Deg;
}

Placement GhostParkingSpot(const LevelDescription& level) {
    const Placement& finish = level.finish.placement;
    const Vector3 pastFinish = finish.position + Forward(finish.rotationY) * kPastFinish;
    if (level.centreLine.empty()) {
        return {pastFinish + Vector3::up * kFloatHeight, finish.rotationY};
    }
    // The river, not the finish line, says where the banks are.
    const size_t i = NearestCentrePoint(level.centreLine, pastFinish);
    const RiverPoint& river = level.centreLine[i];
    const float heading = RiverHeadingAt(level.centreLine, i);
    const Vector3 right = Quaternion::Euler(0.0f, heading, 0.0f) * Vector3::right;
    // A 12 m wide river gives 6 - 2.5 = 3.5 m right of centre; below 5 m the clamp keeps the boat
    // mid-river instead of crossing to the left.
    const float fromCentre = std::fmax(0.0f, river.width * 0.5f - kBankClearance);
    return {river.position + right * fromCentre + Vector3::up * kFloatHeight, heading};
}

}  // namespace

void BuildGhostPlace(const LevelDescription& level) {
    const Placement spot = GhostParkingSpot(level);
    engine::GameObject& marker = engine::GameObject::Create("GhostEnd");
    marker.transform().SetPositionAndRotation(spot.position, Quaternion::Euler(0.0f, spot.rotationY, 0.0f));
    marker.AddComponent<GhostEndTransform>();

    // Inactive while its template and material are set: it creates the
    // ghost as it wakes.
    engine::GameObject& place = engine::GameObject::Create("GhostInitializer");
    place.SetActive(false);
    auto& initializer = place.AddComponent<GhostInitializer>();
    initializer.m_ghostPrefab = engine::Engine::Get().prefabs().Find(kGhostPrefabName);
    initializer.m_ghostMaterial = MakeGhostMaterial();
    // By now the GhostEnd marker is already in place.
    place.SetActive(true);
}

}  // namespace content
