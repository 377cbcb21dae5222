/*
 * Drives Signal with listeners that add, remove, clear and raise while a raise is running, then
 * compares what was logged and how many listeners remain. Each row of the table fills a fresh
 * Harness, whose listeners look up an optional step by name, run it and write to a shared log. The
 * rows fix the timing: a removal counts at once, even for an outer raise, while an added listener
 * waits until the outermost raise has ended. Separate tests cover keys, copies, listeners whose
 * destruction changes the signal, and exceptions.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Signal.h"

namespace Engine {
namespace {

// A signal whose named listeners log "<name><value>". A listener's own state is only a
// pointer and its name, small enough for std::function to keep inline, so a listener that
// was moved or destroyed while it ran would be read after its storage was freed.
struct Harness {
    using Step = void (*)(Harness&, int);
    Signal<int> signal;
    std::vector<std::string> log;
    std::map<char, SignalKey> keys;
    // Steps are found by name at each call, so a second Listen with the same letter would also
    // change the step of the first listener, and keys would keep only the newer key.
    std::map<char, Step> firsts;

    // Adds listener `name`; `first` runs before it writes its log entry.
    void Listen(char name, Step first = nullptr) {
        firsts[name] = first;
        // The listener captures this, so a Harness has to stay at its address for as long as its
        // signal may raise.
        keys[name] = signal.Add([this, name](int value) {
            // The step runs before the log entry is written. A nested raise made by the step
            // therefore logs first: "a2" comes before "a1".
            if (const Step f = firsts[name]) f(*this, value);
            log.push_back(name + std::to_string(value));
        });
    }
};

// One script: arrange sets up the listeners, the raises are sent in order, and expected is the
// whole log afterwards. The lambdas given as arrange capture nothing, which lets them convert to
// plain function pointers.
struct Case {
    const char* what;
    void (*arrange)(Harness&);
    std::vector<int> raises;
    std::vector<std::string> expected;
    std::size_t count;  // listeners left after the raises
};

const Case cases[] = {
    {"listeners run in the order added",
     [](Harness& h) {
         h.Listen('a');
         h.Listen('b');
         h.Listen('c');
     },
     {1, 2},
     {"a1", "b1", "c1", "a2", "b2", "c2"},
     3},
    {"a raise with no listeners does nothing", [](Harness&) {}, {1}, {}, 0},
    {"an empty listener is listed but does nothing",
     [](Harness& h) {
         // Calling an empty std::function throws std::bad_function_call, so a raise has to pass
         // over this one. It still counts, hence 2 listeners.
         h.signal.Add({});
         h.Listen('a');
     },
     {1},
     {"a1"},
     2},
    {"a listener added during a raise first runs at the next raise",
     [](Harness& h) {
         h.Listen('a', [](Harness& h, int v) {
             // The check for 1 keeps the second raise from adding another listener, which would
             // make the count 4.
             if (v == 1) h.Listen('n');
         });
         h.Listen('b');
     },
     {1, 2},
     {"a1", "b1", "a2", "b2", "n2"},
     3},
    {"a listener adding many during a raise keeps running from where it is",
     [](Harness& h) {
         h.Listen('a', [](Harness& h, int v) {
             // Adding 64 listeners puts pressure on the listener storage while 'a' is still
             // running from it. 'a' must still log "a1" afterwards, and the count is 1 + 64 = 65.
             for (int i = 0; i < 64 && v == 1; ++i) h.signal.Add([](int) {});
         });
     },
     {1, 2},
     {"a1", "a2"},
     65},
    {"a later listener removed during a raise does not run",
     [](Harness& h) {
         h.Listen('a', [](Harness& h, int) { h.signal.Remove(h.keys['b']); });
         h.Listen('b');
         h.Listen('c');
     },
     {1, 2},
     {"a1", "c1", "a2", "c2"},
     2},
    {"a listener removing itself finishes its call and runs no more",
     [](Harness& h) {
         // "a1" is logged after the removal, so the callable has to stay alive until its own call
         // returns.
         h.Listen('a', [](Harness& h, int) { EXPECT_TRUE(h.signal.Remove(h.keys['a'])); });
         h.Listen('b');
     },
     {1, 2},
     {"a1", "b1", "b2"},
     1},
    {"removing an unknown, zero or removed key changes nothing",
     [](Harness& h) {
         h.Listen('a', [](Harness& h, int) {
             EXPECT_FALSE(h.signal.Remove(h.keys['a'] + 1000));
             EXPECT_FALSE(h.signal.Remove(0));
         });
         h.Listen('b', [](Harness& h, int) { h.signal.Remove(h.keys['b']); });
         h.Listen('c', [](Harness& h, int) {
             // 'b' removed itself earlier in the same raise, so its key must already be refused
             // although the raise has not ended.
             EXPECT_FALSE(h.signal.Remove(h.keys['b']));
             EXPECT_FALSE(h.signal.Remove(0));  // not the slot left by the removed one
         });
         EXPECT_FALSE(h.signal.Remove(999));
         EXPECT_FALSE(h.signal.Remove(0));
     },
     {1, 2},
     {"a1", "b1", "c1", "a2", "c2"},
     2},
    {"a nested raise runs inside the outer one and its removals hold for the outer one",
     [](Harness& h) {
         h.Listen('a', [](Harness& h, int v) {
             // Raise(1) enters Raise(2) from 'a': "a2" and "b2" are logged and 'c' is removed. The
             // outer raise then goes on with "a1" and "b1" and must skip 'c' as well.
             if (v == 1) h.signal.Raise(2);
         });
         h.Listen('b', [](Harness& h, int v) {
             if (v == 2) h.signal.Remove(h.keys['c']);
         });
         h.Listen('c');
     },
     {1, 3},
     {"a2", "b2", "a1", "b1", "a3", "b3"},
     2},
    {"a listener added before a nested raise waits for the outer raise to end",
     [](Harness& h) {
         h.Listen('a', [](Harness& h, int v) {
             if (v != 1) return;
             h.Listen('n');
             // The end of this inner raise must not list 'n' yet, or the outer raise would go on
             // to log "n1".
             h.signal.Raise(2);
         });
     },
     {1, 3},
     {"a2", "a1", "a3", "n3"},
     2},
    {"clearing during a raise stops it and keeps what is added after",
     [](Harness& h) {
         h.Listen('a', [](Harness& h, int v) {
             if (v != 1) return;
             // Stops the outer raise before 'b', yet 'a' still finishes and logs "a1". 'n' is
             // added after the clear, so it survives and first runs at the next raise.
             h.signal.Clear();
             h.Listen('n');
         });
         h.Listen('b');
     },
     {1, 2},
     {"a1", "n2"},
     1},
};

TEST(Signal, ChangesDuringARaiseApplyToLaterListenersAndLaterRaises) {
    for (const Case& c : cases) {
        Harness h;
        c.arrange(h);
        for (const int value : c.raises) h.signal.Raise(value);
        EXPECT_EQ(h.log, c.expected) << c.what;
        EXPECT_EQ(h.signal.Count(), c.count) << c.what;
        EXPECT_EQ(h.signal.Empty(), c.count == 0) << c.what;
    }
}

TEST(Signal, KeysAreNeverZeroNorReusedAfterClear) {
    Signal<> s;
    const SignalKey first = s.Add([] {});
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(s.Contains(first));
    s.Clear();
    EXPECT_FALSE(s.Contains(first));
    const SignalKey second = s.Add([] {});
    EXPECT_NE(second, first);
    // A key from before the clear must not reach the new listener, even if that one took over its
    // place.
    EXPECT_FALSE(s.Remove(first));
    EXPECT_TRUE(s.Contains(second));
    EXPECT_FALSE(s.Contains(0));
}

TEST(Signal, CopyListsTheSameListenersUnderTheSameKeysApart) {
    Harness h;
    h.Listen('a');
    h.Listen('b');
    Signal<int> copy = h.signal;
    EXPECT_TRUE(copy.Remove(h.keys['a']));
    EXPECT_TRUE(h.signal.Contains(h.keys['a']));
    // The copied listeners still point at h, so raising the copy writes to the same log as raising
    // the original.
    copy.Raise(1);
    h.signal.Raise(2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"b1", "a2", "b2"}));
}

TEST(Signal, CopyTakenDuringARaiseListsWhatIsListedAtThatMoment) {
    Harness h;
    Signal<int> copy;
    h.Listen('a', [](Harness& h, int v) {
        if (v != 1) return;
        h.signal.Remove(h.keys['b']);
        h.Listen('n');
    });
    h.Listen('b');
    h.signal.Add([&copy, &h](int v) {
        // By now 'b' is removed and 'n' is added but still waiting. The copy lists 'a', this
        // listener and 'n', which makes 3, and can run 'n' at its own next raise.
        if (v == 1) copy = h.signal;
    });
    h.signal.Raise(1);
    h.log.clear();
    EXPECT_EQ(copy.Count(), 3u);
    copy.Raise(2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"a2", "n2"}));
}

TEST(Signal, ListenerWhoseDestructionAddsAnotherMayBeDropped) {
    struct Way {
        const char* what;
        void (*drop)(Signal<>&, SignalKey);
        std::size_t left;
    };
    // Two plain listeners surround the one being dropped, and its destruction adds one more.
    // Removing gives 3 - 1 + 1 = 3 and clearing gives 0 + 1 = 1. The third way also adds a remover
    // and takes it out again, so it ends at 3 too.
    const Way ways[] = {
        {"removed", [](Signal<>& s, SignalKey key) { s.Remove(key); }, 3},
        {"cleared", [](Signal<>& s, SignalKey) { s.Clear(); }, 1},
        {"removed during a raise",
         [](Signal<>& s, SignalKey key) {
             const SignalKey remover = s.Add([&s, key] { s.Remove(key); });
             s.Raise();
             s.Remove(remover);
         },
         3},
    };
    for (const Way& way : ways) {
        Signal<> s;
        s.Add([] {});
        // The deleter runs when the last copy of the listener is destroyed, so Add is entered
        // while Remove or Clear may still be at work on the same signal.
        const SignalKey key = s.Add([token = std::shared_ptr<int>(new int(0), [&s](int* p) {
                                         delete p;
                                         s.Add([] {});
                                     })] {});
        s.Add([] {});
        way.drop(s, key);
        EXPECT_EQ(s.Count(), way.left) << way.what;
    }
}

TEST(Signal, ListenerThatThrowsLeavesTheSignalWorking) {
    Harness h;
    h.Listen('a', [](Harness& h, int v) {
        h.signal.Remove(h.keys['b']);
        // Leaves the raise after 'b' was removed but before "a1" is logged. The signal must still
        // complete the removal and stop counting itself as raising.
        if (v == 1) throw std::runtime_error("listener failed");
    });
    h.Listen('b');
    EXPECT_THROW(h.signal.Raise(1), std::runtime_error);
    h.Listen('c');  // listed at once: the raise is over
    EXPECT_EQ(h.signal.Count(), 2u);
    h.signal.Raise(2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"a2", "c2"}));
}

}  // namespace
}  // namespace Engine
