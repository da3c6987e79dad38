/*
 * Sends pointer input through the event system and checks which objects hear about it, and in what
 * order. Recorders on the targets all append to one shared list, which the tests compare with the
 * expected sequence and empty as they go. Canvas order, sibling order and switched-off targets
 * decide who receives a press; from then on the pressed object keeps the release and the drag,
 * even when the pointer has moved over another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Shared by all recorders, so that the order of events between different objects can be checked,
// such as "exit A" coming before "enter B".
std::vector<std::string> g_events;

// Writes each pointer event down as the event followed by the object's name, as in "down Button".
class PointerRecorder final : public Behaviour,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerEnterHandler,
                              public IPointerExitHandler,
                              public IPointerClickHandler,
                              public IDragHandler {
public:
    void OnPointerDown(const PointerEventData&) override { Record("down"); }
    void OnPointerUp(const PointerEventData&) override { Record("up"); }
    void OnPointerEnter(const PointerEventData&) override { Record("enter"); }
    void OnPointerExit(const PointerEventData&) override { Record("exit"); }
    void OnPointerClick(const PointerEventData&) override { Record("click"); }
    void OnBeginDrag(const PointerEventData&) override { Record("begin drag"); }
    void OnDrag(const PointerEventData& event) override {
        Record("drag");
        // Keeps a copy, so the test can look at the positions after the event has been delivered.
        lastDrag = event;
    }
    void OnEndDrag(const PointerEventData&) override { Record("end drag"); }

    PointerEventData lastDrag;

private:
    void Record(const char* what) { g_events.push_back(std::string(what) + " " + name()); }
};

class EventSystemTest : public testsupport::UIFixture {
protected:
    // The list outlives each fixture, so leftovers from an earlier test are removed here.
    EventSystemTest() { g_events.clear(); }

    // A handler object whose only graphic is a child, so every hit comes
    // from below the handler.
    PointerRecorder& Target(const std::string& name, float x, float y) {
        RectTransform& holder = Element(name, *canvasObject, x, y, 200, 200);
        Box(name + " label", holder.gameObject(), 0, 0, 200, 200);
        return holder.gameObject().AddComponent<PointerRecorder>();
    }

    // Hands over the events and leaves the list empty, so each check sees just what happened since
    // the one before.
    std::vector<std::string> TakeEvents() { return std::exchange(g_events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(EventSystemTest, TheTopmostTargetGetsThePressAndTargetsOffLetItThrough) {
    Image& zone = Box("Zone", *canvasObject, 0, 0, 640, 720);
    zone.gameObject().AddComponent<PointerRecorder>();
    // Created after the zone under the same parent, so it lies on top where the two overlap, as
    // they do at (150, 150).
    Image& button = Box("Button", *canvasObject, 100, 100, 200, 200);
    button.gameObject().AddComponent<PointerRecorder>();

    GameObject& lowerCanvas = GameObject::Create("Lower canvas");
    lowerCanvas.AddComponent<Canvas>().SetSortOrder(-1);
    Box("Below", lowerCanvas, 0, 0, 1280, 720).gameObject().AddComponent<PointerRecorder>();

    std::vector<GameObject*> hits;
    ASSERT_TRUE(events->RaycastAll({150, 150}, hits));
    // Topmost first: the later sibling, then the earlier one, then the canvas with the lower sort
    // order, although that canvas was created last.
    EXPECT_EQ(hits, (std::vector<GameObject*>{&button.gameObject(), &zone.gameObject(),
                                              &lowerCanvas.transform().GetChild(0).gameObject()}));

    Press(150, 150);
    Release(150, 150);
    EXPECT_EQ(TakeEvents(),
              (Events{"enter Button", "down Button", "up Button", "click Button", "exit Button"}));

    // The button is still drawn on top but no longer takes hits, so the same press reaches the
    // zone behind it.
    button.raycastTarget = false;
    Press(150, 150);
    Release(150, 150);
    EXPECT_EQ(TakeEvents(), (Events{"enter Zone", "down Zone", "up Zone", "click Zone", "exit Zone"}));

    GameObject& upperCanvas = GameObject::Create("Upper canvas");
    upperCanvas.AddComponent<Canvas>().SetSortOrder(1);
    Box("Popup", upperCanvas, 0, 0, 1280, 720).gameObject().AddComponent<PointerRecorder>();
    Press(150, 150);
    Release(150, 150);
    EXPECT_EQ(TakeEvents(), (Events{"enter Popup", "down Popup", "up Popup", "click Popup", "exit Popup"}));
}

TEST_F(EventSystemTest, PressDragAndReleaseGoToTheElementWhereThePressBegan) {
    PointerRecorder& left = Target("A", 0, 0);
    Target("B", 400, 0);

    Press(100, 100);
    EXPECT_EQ(TakeEvents(), (Events{"enter A", "down A"}));
    MoveTo(103, 100);  // within the drag threshold
    EXPECT_EQ(TakeEvents(), Events{});
    MoveTo(450, 100);
    EXPECT_EQ(TakeEvents(), (Events{"exit A", "enter B", "begin drag A", "drag A"}));
    // The press position stays where the pointer went down, but the delta counts from the previous
    // position: 450 - 103 = 347, not 350.
    EXPECT_EQ(left.lastDrag.pressPosition, (Vector2{100, 100}));
    EXPECT_EQ(left.lastDrag.delta, (Vector2{347, 0}));
    Release(450, 100);
    // The release happens over B, yet A gets it along with the end of the drag. Nobody gets a
    // click, and B merely sees the pointer leave.
    EXPECT_EQ(TakeEvents(), (Events{"up A", "end drag A", "exit B"}));

    // A tap quicker than a frame still clicks.
    Input::SetPointer(true, {50, 50});
    Input::SetPointer(false, {50, 50});
    Frames(1);
    EXPECT_EQ(TakeEvents(), (Events{"enter A", "down A", "up A", "click A", "exit A"}));

    // A finger that slides in from outside enters, but never pressed or clicked it.
    Press(10, 400);
    MoveTo(100, 100);
    Release(100, 100);
    EXPECT_EQ(TakeEvents(), (Events{"enter A", "exit A"}));
}

TEST_F(EventSystemTest, DisabledItDeliversNothingAndReleasesWhatWasPressed) {
    Target("A", 0, 0);
    Press(100, 100);
    TakeEvents();

    events->SetEnabled(false);
    // Disabling in the middle of a press must still deliver "up" and "exit", or the target would
    // stay pressed. It is not a click.
    EXPECT_EQ(TakeEvents(), (Events{"up A", "exit A"}));
    // This release and the whole tap after it happen while the system is disabled, and nothing of
    // them may be delivered now or after it is enabled again.
    Release(100, 100);
    Press(100, 100);
    Release(100, 100);
    EXPECT_EQ(TakeEvents(), Events{});

    events->SetEnabled(true);
    Press(100, 100);
    EXPECT_EQ(TakeEvents(), (Events{"enter A", "down A"}));
    EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(EventSystemTest, ThePointerIsOverUIOnlyOverARaycastTarget) {
    Image& box = Box("Box", *canvasObject, 0, 0, 200, 200);
    const std::pair<Vector2, bool> cases[] = {{{100, 100}, true}, {{300, 100}, false}};
    for (const auto& [position, over] : cases) {
        // The pointer is not pressed here: hovering is enough to count as being over the UI.
        Input::SetPointer(false, position);
        Frames(1);
        EXPECT_EQ(events->IsPointerOverGameObject(), over) << position.x;
    }
    box.raycastTarget = false;
    Input::SetPointer(false, {100, 100});
    Frames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

}  // namespace
