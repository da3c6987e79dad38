/*
 * Checks a behaviour type that keeps one reachable instance in a shared slot. Waking claims the
 * slot if it is empty, a later claimant loses its whole object at the end of the frame, and
 * destroying the holder frees the slot for the next to wake.
 */
#include "engine/core/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

class Manager : public engine::SingletonBehaviour<Manager> {
public:
    int ownAwakes = 0;

protected:
    // Runs only for the component that won the slot, so the counter tells a winner from a
    // duplicate.
    void AwakeSingleton() override { ++ownAwakes; }
};

struct Sibling : engine::Component {};

using SingletonBehaviourTest = testsupport::EngineFixture;

TEST_F(SingletonBehaviourTest, TheFirstToWakeKeepsTheSlotAndALaterOneRemovesItsWholeObject) {
    Manager& first = GameObject::Create("First").AddComponent<Manager>();
    Ref<GameObject> second = GameObject::Create("Second");
    // Gives the second object something besides the manager, so that it is the object that must go
    // and not just one component.
    second->AddComponent<Sibling>();
    Manager& duplicate = second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.ownAwakes, 1);
    // The duplicate is readable here because its removal waits for the end of the frame; after
    // Frames(1) only the Ref may be asked.
    EXPECT_EQ(duplicate.ownAwakes, 0);

    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(SingletonBehaviourTest, TheSlotEmptiesWithItsComponentAndTheNextToWakeTakesIt) {
    Manager& first = GameObject::Create("First").AddComponent<Manager>();
    engine::Object::Destroy(first.gameObject());
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);

    GameObject& later = GameObject::Create("Later");
    later.SetActive(false);
    Manager& next = later.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);  // not awake while inactive
    // Claiming is tied to Awake, which first runs here, and not to adding the component.
    later.SetActive(true);
    EXPECT_EQ(Manager::Instance(), &next);
    EXPECT_EQ(next.ownAwakes, 1);
}

}  // namespace
