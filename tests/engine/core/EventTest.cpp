/*
 * Checks how an event behaves when its handlers change the subscriber list during a raise: a
 * removal takes effect at once, an addition from the next raise on.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, HandlersMayUnsubscribeThemselvesAndOthersDuringARaise) {
    Event<int> changed;
    int first = 0, second = 0, third = 0;
    EventToken secondToken{};
    // The second token is captured by reference because it is assigned only after this handler is
    // subscribed. By the time of the raise it is set, and the second handler is removed before its
    // turn, so its sum stays 0.
    EventToken firstToken = changed.Subscribe([&](int v) {
        first += v;
        changed.Unsubscribe(secondToken);
    });
    secondToken = changed.Subscribe([&](int v) { second += v; });
    changed.Subscribe([&](int v) { third += v; });

    changed.Raise(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 2);

    changed.Unsubscribe(firstToken);
    changed.Raise(5);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(third, 7);
    EXPECT_TRUE(changed.HasSubscribers());
    changed.Clear();
    EXPECT_FALSE(changed.HasSubscribers());
}

TEST(Event, AHandlerAddedDuringARaiseWaitsForTheNextOne) {
    Event<> ping;
    int late = 0;
    // Every raise adds one more inner handler, so the second raise runs just the one added by the
    // first.
    ping.Subscribe([&] { ping.Subscribe([&] { ++late; }); });
    ping.Raise();
    EXPECT_EQ(late, 0);
    ping.Raise();
    EXPECT_EQ(late, 1);
}
