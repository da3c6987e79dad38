/*
 * Checks when engine objects and their components wake, run, get disabled and go away, and what
 * references and lookups see on the way. A component that counts its callbacks is put on freshly
 * created objects, Frames(n) advances the engine by hand, and the counters are read between the
 * steps. The counters die with their component, so it copies them to a file-wide variable in its
 * last callback. Two further tests cover lookups through a hierarchy and the world pose across a
 * change of parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct Calls {
    int awake = 0, enable = 0, start = 0, update = 0, disable = 0, destroy = 0;
};

// Nothing clears it between tests, so it means something only after the running test has destroyed
// a Tracked.
Calls g_atDestroy;  // the calls a component had seen when it was destroyed

class Tracked : public Behaviour {
public:
    void Awake() override {
        ++calls.awake;
        siblingAtAwake = GetComponent<Counterpart>() != nullptr;
        childrenAtAwake = transform().childCount();
    }
    void OnEnable() override { ++calls.enable; }
    void Start() override { ++calls.start; }
    void Update() override { ++calls.update; }
    void OnDisable() override { ++calls.disable; }
    void OnDestroy() override {
        // Counted before the copy is taken, so the copy of a component destroyed once shows 1 here
        // and not 0.
        ++calls.destroy;
        g_atDestroy = calls;
    }

    struct Counterpart;
    Calls calls;
    bool siblingAtAwake = false;
    int childrenAtAwake = -1;
};

struct Tracked::Counterpart : Component {};

using ObjectLifecycle = testsupport::EngineFixture;

TEST_F(ObjectLifecycle, RefsReadEmptyOnceTheTargetIsReallyDestroyed) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", parent.transform());
    Ref<GameObject> parentRef = parent;
    Ref<Tracked> childComponent = child.AddComponent<Tracked>();
    Ref<Tracked> copy = childComponent;

    // Only the parent is named, yet the child, its component and both refs to that component must
    // go with it. The plain reference `parent` is read before Frames(1) alone, because the object
    // behind it is gone afterwards.
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still readable until the end of the frame
    EXPECT_TRUE(parent.IsDestroyRequested());
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childComponent.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(engine.objects().objectCount(), 0u);
}

TEST_F(ObjectLifecycle, DestroyedObjectsGetNoMoreCallbacksButTheirClosingOnes) {
    auto& tracked = GameObject::Create("boat").AddComponent<Tracked>();
    Ref<Tracked> ref = tracked;
    Frames(2);
    Object::Destroy(tracked.gameObject());
    // A second request within the same frame must not bring the closing callbacks a second time.
    Object::Destroy(tracked.gameObject());
    Frames(1);
    EXPECT_FALSE(ref);
    // The frame of the request ran no Update; OnDisable and OnDestroy came once.
    EXPECT_EQ(g_atDestroy.update, 2);
    EXPECT_EQ(g_atDestroy.disable, 1);
    EXPECT_EQ(g_atDestroy.destroy, 1);
}

TEST_F(ObjectLifecycle, InactiveObjectsWakeWhenFirstActivated) {
    GameObject& holder = GameObject::Create("holder");
    holder.SetActive(false);
    GameObject& item = GameObject::Create("item", holder.transform());
    auto& tracked = item.AddComponent<Tracked>();
    Frames(2);
    // The item is active in itself but its parent is not, so neither adding the component nor
    // running frames wakes it.
    EXPECT_EQ(tracked.calls.awake, 0);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_TRUE(item.activeSelf());

    holder.SetActive(true);
    EXPECT_EQ(tracked.calls.awake, 1);
    EXPECT_EQ(tracked.calls.enable, 1);
    // SetActive runs Awake and OnEnable inside the call, while Start waits for the next frame,
    // which then runs Start and the first Update together.
    EXPECT_EQ(tracked.calls.start, 0);
    Frames(1);
    EXPECT_EQ(tracked.calls.start, 1);
    EXPECT_EQ(tracked.calls.update, 1);

    holder.SetActive(false);
    Frames(3);
    EXPECT_EQ(tracked.calls.disable, 1);
    EXPECT_EQ(tracked.calls.update, 1);
    holder.SetActive(true);
    Frames(1);
    // Awake and Start belong to the first activation and stay at 1; only OnEnable runs again,
    // which makes 2.
    EXPECT_EQ(tracked.calls.awake, 1);
    EXPECT_EQ(tracked.calls.start, 1);
    EXPECT_EQ(tracked.calls.enable, 2);
}

TEST_F(ObjectLifecycle, DisabledBehaviourSkipsUpdateAndStartsWhenEnabled) {
    auto& tracked = GameObject::Create("gate").AddComponent<Tracked>();
    // AddComponent on an active object has already woken and enabled the component, so this call
    // brings an OnDisable. Start has not had its frame yet and is held back until the component is
    // enabled again.
    tracked.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(tracked.calls.awake, 1);
    EXPECT_EQ(tracked.calls.disable, 1);
    EXPECT_EQ(tracked.calls.start, 0);
    EXPECT_EQ(tracked.calls.update, 0);
    tracked.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(tracked.calls.start, 1);
    EXPECT_EQ(tracked.calls.update, 2);
}

TEST_F(ObjectLifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = GameObject::Create("object");
    auto& tracked = object.AddComponent<Tracked>();
    Ref<Tracked> ref = tracked;
    Object::Destroy(tracked);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Tracked>(), nullptr);
    // The test added nothing but the Tracked, so the one component left is the one the object had
    // from its creation.
    EXPECT_EQ(object.componentCount(), 1u);
}

TEST_F(ObjectLifecycle, LookupsWalkTheHierarchy) {
    GameObject& root = GameObject::Create("root");
    GameObject& hidden = GameObject::Create("hidden", root.transform());
    hidden.SetActive(false);
    auto& inHidden = hidden.AddComponent<Tracked>();
    GameObject& leaf = GameObject::Create("leaf", root.transform());
    auto& inLeaf = leaf.AddComponent<Tracked>();

    // Without the flag, components on inactive objects are passed over. With it, `hidden` is
    // searched too and wins, standing before `leaf` among the children.
    EXPECT_EQ(root.GetComponentInChildren<Tracked>(), &inLeaf);
    EXPECT_EQ(root.GetComponentInChildren<Tracked>(true), &inHidden);
    EXPECT_EQ(root.GetComponentsInChildren<Tracked>(true).size(), 2u);
    // The search upwards begins at the component's own object, so it finds the Tracked beside it
    // on the leaf.
    EXPECT_EQ(leaf.AddComponent<Tracked::Counterpart>().GetComponentInParent<Tracked>(), &inLeaf);
    EXPECT_EQ(Object::FindObjectOfType<Tracked>(), &inLeaf);
    EXPECT_EQ(root.transform().Find("leaf"), &leaf.transform());
}

TEST_F(ObjectLifecycle, ReparentingKeepsTheWorldPose) {
    GameObject& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetEulerAngles({0, 90, 0});
    GameObject& b = GameObject::Create("b");
    b.transform().SetPosition({10, 0, 5});
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f);
    // b lies 5 along world z from a. A turn of 90 degrees about y carries a's local x axis onto
    // world -z, so the same offset reads as -5 along local x.
    EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-4f);
    // Taking a parent removes b from the scene's roots, leaving only a; clearing the parent puts
    // it back.
    EXPECT_EQ(SceneManager::GetActiveScene().roots().size(), 1u);
    b.transform().SetParent(nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().roots().size(), 2u);
}

}  // namespace
