/*
 * Checks the listener list of Event: call order, removal by id, changes made while it is being
 * invoked, and copying. Listeners count or record their calls in captured locals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Event.h"

using namespace Engine;

TEST(EventTest, ListenersRunInOrderAndRemoveByIdOrAll) {
    Event<int> e;
    std::vector<int> calls;
    const ListenerId a = e.AddListener([&](int v) { calls.push_back(v); });
    e.AddListener([&](int v) { calls.push_back(v * 10); });
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
    EXPECT_TRUE(e.RemoveListener(a));
    EXPECT_FALSE(e.RemoveListener(a));
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 30}));
    e.RemoveAllListeners();
    e.Invoke(4);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(e.ListenerCount(), 0);
}

TEST(EventTest, ChangesDuringInvokeApplyToLaterListenersAndNextInvoke) {
    Event<> e;
    int first = 0, second = 0, added = 0;
    // Captured by reference, because the id is assigned after the first listener has already been
    // added.
    ListenerId secondId = 0;
    e.AddListener([&] {
        ++first;
        e.RemoveListener(secondId);
        e.AddListener([&] { ++added; });
    });
    secondId = e.AddListener([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // removed before its turn
    EXPECT_EQ(added, 0);   // added during the call: from the next one
    e.Invoke();
    // The second call runs the listener added in the first and adds another, which waits in turn,
    // hence 1 and not 2.
    EXPECT_EQ(added, 1);
}

TEST(EventTest, CopyHasItsOwnListeners) {
    Event<> e;
    int calls = 0;
    e.AddListener([&] { ++calls; });
    Event<> copy = e;
    copy.RemoveAllListeners();
    e.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, 1);
}
