/*
 * Moves the map's camera by finger and by call and compares two values: the target, which reacts
 * at once, and the camera's own position, which closes in on it frame by frame. Checks on the
 * target can therefore follow an input directly, while checks on a gliding camera need time to
 * pass and a tolerance. The cases cover dragging, the pull back at both ends of the map, gliding,
 * and the rule that an open popup keeps the finger from the camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "tests/game/map/MapFixture.h"

namespace {

using engine::Vector2;
using testsupport::MapFixture;

// The helpers fetch the camera and nodes on each call, so they must be used after ArriveOnMap.
class MapCamera : public MapFixture {
protected:
    static Map_Camera& Camera() { return *Map_Camera::Instance(); }
    static float TargetZ() { return Camera().TargetPosition().z; }
    static float LastNodeZ() { return Node(15).transform().position().z; }

    // A popup manager standing in for the map screen's, with one popup open.
    PopupManager& OpenMapPopup() {
        engine::GameObject& screen = engine::GameObject::Create("MapScreen");
        auto& popups = screen.AddComponent<PopupManager>();
        engine::GameObject& object = engine::GameObject::Create("Popup", screen.transform());
        // The popup is put together while inactive and switched on once its child and component
        // are in place.
        object.SetActive(false);
        engine::GameObject::Create("Content", object.transform());
        auto& popup = object.AddComponent<Popup>();
        object.SetActive(true);
        // The manager must know this stack, because IsScreenBusy is what the check below and the
        // camera's drag depend on.
        MapManager::Instance()->m_mapPopups = popups;
        popups.OpenPopup(popup, false);
        Frames(30);
        EXPECT_TRUE(MapManager::IsScreenBusy());
        return popups;
    }
};

TEST_F(MapCamera, TheTargetFollowsTheFingerOneToOneFromThePress) {
    store().SetInt(SaveKeys::LastOpenedLevelIndex, 5);
    ArriveOnMap();
    const float start = CameraZ();
    Press({640, 400});
    EXPECT_TRUE(Camera().IsDragging());
    EXPECT_FLOAT_EQ(TargetZ(), start);
    // The finger moving down the screen pulls the map down: the camera goes up it.
    MoveTo({640, 300});
    // The finger went from 400 to 300, so the target moves by 100 pixels times the speed.
    EXPECT_FLOAT_EQ(TargetZ(), start + Camera().m_moveSpeed * 100.0f);
    MoveTo({640, 500}, 20);
    // Measured from the press at 400 and not from the last position: 500 lies 100 pixels to the
    // other side, so the offset is minus 100.
    EXPECT_FLOAT_EQ(TargetZ(), start - Camera().m_moveSpeed * 100.0f);
    Release({640, 500});
    EXPECT_FALSE(Camera().IsDragging());
    Seconds(3.0f);
    EXPECT_NEAR(CameraZ(), start - Camera().m_moveSpeed * 100.0f, 0.01f);
}

struct BandCase {
    const char* name;
    int startLevel;
    float fingerFrom;
    float fingerTo;
    bool pastTheEnd;  // else past the start
};

class RubberBand : public MapCamera, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RubberBand, HoldsTheTargetOutWhileTheFingerIsDownAndEasesItBackAfter) {
    const BandCase& row = GetParam();
    store().SetInt(SaveKeys::LastOpenedLevelIndex, row.startLevel);
    ArriveOnMap();
    const float bound = row.pastTheEnd ? LastNodeZ() : Node(1).transform().position().z;
    // The limit's x and y hold the lower and upper z of the camera's path, taken from the first
    // and last node.
    EXPECT_FLOAT_EQ(Camera().m_movementYLimitMinMax.x, Node(1).transform().position().z);
    EXPECT_FLOAT_EQ(Camera().m_movementYLimitMinMax.y, LastNodeZ());
    Press({640, row.fingerFrom});
    MoveTo({640, row.fingerTo}, 60);
    EXPECT_TRUE(Camera().IsOutOfBounds());
    // The sign turns both ends into a positive distance: past the start the camera's z is below
    // the bound, so the difference is multiplied by -1.
    const float beyond = (CameraZ() - bound) * (row.pastTheEnd ? 1.0f : -1.0f);
    EXPECT_GT(beyond, 10.0f);
    Release({640, row.fingerTo});
    Seconds(4.0f);
    // The target gets the tighter tolerance because the camera trails behind it.
    EXPECT_NEAR(TargetZ(), bound, 0.05f);
    EXPECT_NEAR(CameraZ(), bound, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Map, RubberBand,
                         ::testing::Values(BandCase{"PastTheStart", 1, 100.0f, 700.0f, false},
                                           BandCase{"PastTheEnd", 15, 700.0f, 100.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapCamera, SetPositionJumpsAndSetTargetPositionGlidesWithDamping) {
    ArriveOnMap();
    const float five = Node(5).transform().position().z;
    const float seven = Node(7).transform().position().z;
    Camera().SetPosition(Node(5).transform().position());
    EXPECT_EQ(CameraZ(), five);
    EXPECT_EQ(TargetZ(), five);
    Camera().SetTargetPosition(Node(7).transform().position());
    Frames(1);
    // One frame covers the share kFrame times damping of the distance left, so the glide starts
    // fast and slows down near the target.
    EXPECT_NEAR(CameraZ(), five + (seven - five) * kFrame * Camera().m_damping, 1e-3f);
    Seconds(3.0f);
    EXPECT_NEAR(CameraZ(), seven, 0.01f);
}

// The touch input raises a drag every frame a finger is down, moved or not.
TEST_F(MapCamera, AFingerHeldStillStopsAGlide) {
    ArriveOnMap();
    Camera().SetTargetPosition(Node(10).transform().position());
    // Short enough that the glide to level 10 is still under way when the finger comes down.
    Seconds(0.1f);
    Press({640, 360});
    const float pressed = Camera().TargetPosition().z;
    MoveTo({640, 360}, 60);
    EXPECT_FLOAT_EQ(TargetZ(), pressed);
    EXPECT_NEAR(CameraZ(), pressed, 0.01f);
    // Rules out that the camera had simply arrived: it must have stopped at least 50 units short
    // of level 10.
    EXPECT_LT(CameraZ(), Node(10).transform().position().z - 50.0f);
    Release({640, 360});
}

TEST_F(MapCamera, ADragStartedUnderAPopupDoesNothingEvenAfterThePopupCloses) {
    store().SetInt(SaveKeys::LastOpenedLevelIndex, 5);
    ArriveOnMap();
    const float start = CameraZ();
    PopupManager& popups = OpenMapPopup();
    Press({640, 400});
    MoveTo({640, 300}, 5);
    EXPECT_FALSE(Camera().IsDragging());
    EXPECT_EQ(TargetZ(), start);
    // The finger stays down while the popup closes, so the next move belongs to the press that
    // began under it.
    popups.CloseTopPopup();
    Frames(30);
    EXPECT_FALSE(MapManager::IsScreenBusy());
    MoveTo({640, 200}, 5);
    EXPECT_EQ(TargetZ(), start);
    Release({640, 200});
    EXPECT_EQ(CameraZ(), start);
}

}  // namespace
