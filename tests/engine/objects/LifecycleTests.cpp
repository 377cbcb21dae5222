/*
 * Runs objects through creation, activation, frames and destruction, and compares the hooks that
 * fired, in order, with an expected list. Most components here append to one shared trace, which
 * is emptied before each test and often again between steps, so a comparison covers just what
 * happened since the last clear. Frames are run by hand, and the length given to a frame decides
 * whether a fixed step falls in it. The later tests turn to the update pass: which components are
 * passed over while idle, and where they run once woken.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace Engine;

namespace {

// Kept outside the components, so that entries written by OnDisable and OnDestroy can still be
// read once the component is gone.
std::vector<std::string> trace;

struct Traced : Component {
    // Read when a hook fires. On an active object Awake and OnEnable have already run when
    // AddComponent returns, so a tag set afterwards shows up only in later entries.
    std::string tag = "T";
    void Awake() override { trace.push_back(tag + ".Awake"); }
    void OnEnable() override { trace.push_back(tag + ".OnEnable"); }
    void Start() override { trace.push_back(tag + ".Start"); }
    void FixedUpdate() override { trace.push_back(tag + ".FixedUpdate"); }
    void Update() override { trace.push_back(tag + ".Update"); }
    void LateUpdate() override { trace.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { trace.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(tag + ".OnDestroy"); }
};

struct FindsSibling : Component {
    bool sawSibling = false;
    // Searches from the parent, so the answer depends on whether the sibling has its component by
    // the time this wakes. Without a parent it stays false.
    void Awake() override { sawSibling = GetGameObject().Parent() && GetGameObject().Parent()->GetComponentInChildren<Traced>(true); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override { trace.clear(); }
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, OrderForComponentAddedAtRunTimeAndForOneBuiltWithItsScene) {
    struct Case {
        const char* name;
        std::function<void()> create;
        Trace beforeFirstFrame;
    };
    // At run time both hooks fire inside AddComponent. In a scene builder they wait until the
    // builder has returned, which is why "built" comes before them.
    const Case cases[] = {
        {"added at run time", [] { GameObject::Create("A").AddComponent<Traced>(); }, {"T.Awake", "T.OnEnable"}},
        {"built with its scene",
         [] {
             Scenes::Register("Built", [](Scene&) {
                 GameObject::Create("A").AddComponent<Traced>();
                 trace.push_back("built");
             });
             Scenes::Load("Built");
         },
         {"built", "T.Awake", "T.OnEnable"}},
    };
    for (const Case& c : cases) {
        Loop::Reset();
        trace.clear();
        c.create();
        EXPECT_EQ(trace, c.beforeFirstFrame) << c.name;
        trace.clear();
        Loop::Frame(0.02);  // one fixed step
        EXPECT_EQ(trace, (Trace{"T.Start", "T.FixedUpdate", "T.Update", "T.LateUpdate"})) << c.name;
        trace.clear();
        Traced* t = FindObjectOfType<Traced>();
        ASSERT_NE(t, nullptr);
        // Deactivating fires OnDisable at once, so the destruction at the end of the short frame
        // adds only OnDestroy, and the inactive object gets no update in between.
        t->GetGameObject().SetActive(false);
        Destroy(t->GetGameObject());
        Loop::Frame(0.001);
        EXPECT_EQ(trace, (Trace{"T.OnDisable", "T.OnDestroy"})) << c.name;
    }
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    GameObject& o = GameObject::Create("A");
    // Must come before AddComponent, which would otherwise wake the component immediately.
    o.SetActive(false);
    Traced& t = o.AddComponent<Traced>();
    Loop::Advance(2, 0.001);
    EXPECT_TRUE(trace.empty());
    o.SetActive(true);
    EXPECT_EQ(trace, (Trace{"T.Awake", "T.OnEnable"}));
    trace.clear();
    // Disabled before any frame has run with it awake, so its Start is still owed.
    t.SetEnabled(false);
    EXPECT_EQ(trace, (Trace{"T.OnDisable"}));
    Loop::Frame(0.001);
    EXPECT_EQ(trace, (Trace{"T.OnDisable"}));  // Start waits until enabled
    t.SetEnabled(true);
    Loop::Frame(0.001);  // too short for a fixed step
    // The first entry is left from before, as the trace wasn't cleared. Awake does not come again
    // on re-enabling, while the postponed Start runs just before the first Update.
    EXPECT_EQ(trace, (Trace{"T.OnDisable", "T.OnEnable", "T.Start", "T.Update", "T.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneObjectsWakeAfterTheWholeSceneIsBuilt) {
    Scenes::Register("S", [](Scene&) {
        GameObject& root = GameObject::Create("Root");
        // Created before the sibling it looks for. Were it woken inside AddComponent, it would
        // find nothing and sawSibling would stay false.
        root.CreateChild("First").AddComponent<FindsSibling>();
        root.CreateChild("Second").AddComponent<Traced>();
    });
    Scenes::Load("S");
    auto* f = FindObjectOfType<FindsSibling>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->sawSibling);
}

TEST_F(LifecycleTest, EndOfFrameDestroyLeavesObjectReadableUntilTheFrameEnds) {
    GameObject& o = GameObject::Create("Doomed");
    Traced& t = o.AddComponent<Traced>();
    // Handles notice when their target is gone, whereas the plain references o and t must not be
    // used after the frame that destroys them.
    Ref<GameObject> ref(o);
    Ref<Traced> cref(t);
    Frames(1);
    Destroy(o);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(cref);
    EXPECT_EQ(ref->Name(), "Doomed");
    EXPECT_TRUE(ref->IsDestroying());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, DestroyNowRunsHooksAtOnceAndOnlyForAwakeComponents) {
    GameObject& awake = GameObject::Create("Awake");
    // The change of tag comes too late for Awake and OnEnable, whose entries are cleared below,
    // but in time for the two hooks of destruction.
    awake.AddComponent<Traced>().tag = "X";
    GameObject& asleep = GameObject::Create("Asleep");
    // Inactive before the component is added, so it never wakes; a component that never woke gets
    // neither OnDisable nor OnDestroy.
    asleep.SetActive(false);
    asleep.AddComponent<Traced>();
    trace.clear();
    DestroyNow(awake);
    DestroyNow(asleep);
    EXPECT_EQ(trace, (Trace{"X.OnDisable", "X.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndComponentsCanBeRemoved) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = parent.CreateChild("C");
    Traced& t = child.AddComponent<Traced>();
    Frames(1);
    trace.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state changes. That is
    // why reactivating the parent is enough to bring the child back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(t.IsActiveAndEnabled());
    EXPECT_EQ(trace, (Trace{"T.OnDisable"}));
    Frames(1);
    EXPECT_EQ(trace.size(), 1u);  // no updates while inactive
    parent.SetActive(true);
    // Destroying a single component is deferred like destroying an object: it can still be found
    // until the frame ends.
    Destroy(t);
    EXPECT_NE(child.GetComponent<Traced>(), nullptr);
    Frames(1);
    EXPECT_EQ(child.GetComponent<Traced>(), nullptr);
    EXPECT_EQ(trace.back(), "T.OnDestroy");
}

TEST_F(LifecycleTest, AwakeThatDestroysItsObjectStopsTheRest) {
    struct Suicide : Component {
        void Awake() override { DestroyNow(GetGameObject()); }
    };
    GameObject& o = GameObject::Create("O");
    o.SetActive(false);
    // Added first, so it wakes first and destroys the object while the activation is still going
    // through its components. The traced one behind it must then get no hook, not even OnDestroy,
    // as it never woke.
    o.AddComponent<Suicide>();
    o.AddComponent<Traced>();
    Ref<GameObject> ref(o);
    o.SetActive(true);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(trace.empty());
    // Checks nothing by itself, but runs the loop once over whatever the destruction left behind.
    Frames(1);
}

TEST_F(LifecycleTest, ApplicationHooksReachAwakeComponents) {
    struct Hooks : Component {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    // The object is active, so the component is awake before the first event is sent; no frame is
    // needed for the events to arrive.
    Hooks& h = GameObject::Create("H").AddComponent<Hooks>();
    Loop::SendFocus(false);
    Loop::SendFocus(true);
    Loop::SendPause(true);
    Loop::SendQuit();
    EXPECT_EQ(h.seen, (std::vector<std::string>{"blur", "focus", "pause", "quit"}));
}

TEST_F(LifecycleTest, FrameHooksRunAfterLateUpdateAndChangesDuringThemApplyFromTheNextFrame) {
    struct Late : Component {
        void LateUpdate() override { trace.push_back("LateUpdate"); }
    };
    GameObject::Create("L").AddComponent<Late>();
    SignalKey later = 0, added = 0;
    // Captures by reference because later is assigned only after this hook is registered. The hook
    // first runs inside Frames, when the key is already known.
    Loop::AddFrameHook([&] {
        trace.push_back("first");
        Loop::RemoveFrameHook(later);
        // A key of 0 stands for not yet added, so the second frame doesn't register another hook.
        if (added == 0) added = Loop::AddFrameHook([] { trace.push_back("added"); });
    });
    later = Loop::AddFrameHook([] { trace.push_back("later"); });
    Frames(2);
    // The removed hook doesn't run even in the frame that removes it, while the added one waits
    // for the second frame.
    EXPECT_EQ(trace, (Trace{"LateUpdate", "first", "LateUpdate", "first", "added"}));
    EXPECT_TRUE(Loop::HasFrameHook(added));
    Loop::Reset();
    EXPECT_FALSE(Loop::HasFrameHook(added));
}

TEST_F(LifecycleTest, AFrameEndsBySyncingTheFoldersOfItsSaves) {
    Testing::TempFolder folder;
    // Clears what earlier saves may have left pending, before recording starts, so that the list
    // holds only the folder written to here.
    DataFiles::SyncPendingFolders();
    Testing::RecordedFolderSyncs syncs;
    ASSERT_TRUE(DataFiles::WriteFileAtomic(folder.path / "a.json", "{}"));
    ASSERT_TRUE(DataFiles::WriteFileAtomic(folder.path / "b.json", "{}"));
    Frames(1);
    // Two files written to one folder lead to a single sync of it.
    EXPECT_EQ(syncs.synced, (std::vector<std::filesystem::path>{folder.path}));
}

namespace {

/// Traces its Update; can be made idle, and can wake or idle others when it runs.
struct Sleeper : Component {
    std::string tag;
    std::function<void()> onUpdate;
    void Update() override {
        // Recorded before the callback, so the trace keeps the order of the pass even when a
        // callback changes or destroys other components.
        trace.push_back(tag);
        if (onUpdate) onUpdate();
    }
    void Idle(bool value) { SetUpdateIdle(value); }
};

Sleeper& AddSleeper(const std::string& tag) {
    // The tag is set after the component is awake, which does no harm because a Sleeper records
    // nothing before its first Update. The reference holds until the object is destroyed.
    Sleeper& s = GameObject::Create(tag).AddComponent<Sleeper>();
    s.tag = tag;
    return s;
}

}  // namespace

TEST_F(LifecycleTest, AnIdleComponentIsPassedOverAndKeepsItsPlaceInTheUpdateOrder) {
    // Returns a copy of the trace, so a later clear doesn't alter the result.
    auto frame = [] {
        trace.clear();
        Frames(1);
        return trace;
    };
    Sleeper& a = AddSleeper("A");
    Sleeper& b = AddSleeper("B");
    AddSleeper("C");
    // Gets every Start out of the way, so that the three are in the update order before one is
    // made idle.
    Frames(1);
    b.Idle(true);
    EXPECT_EQ(frame(), (Trace{"A", "C"}));

    // Holes left by a destroyed component are compacted with the idle flags kept in step.
    DestroyNow(a.GetGameObject());
    AddSleeper("D");
    EXPECT_EQ(frame(), (Trace{"C", "D"}));
    EXPECT_EQ(frame(), (Trace{"C", "D"}));
    b.Idle(false);
    EXPECT_EQ(frame(), (Trace{"B", "C", "D"})) << "woken, it runs at its old place";

    // Disabled while idle, it comes back at the end of the order and still idle.
    b.Idle(true);
    // Disabling, unlike idling, gives up the place in the order; enabling appends it. So B, which
    // ran ahead of C before, now comes after D.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(frame(), (Trace{"C", "D"}));
    b.Idle(false);
    EXPECT_EQ(frame(), (Trace{"C", "D", "B"}));
}

TEST_F(LifecycleTest, AComponentWokenDuringThePassRunsWhenThePassReachesIt) {
    struct Case {
        const char* name;
        bool wakerFirst;
        Trace firstFrame;
    };
    // With W first, S is still ahead of the pass when woken and runs at once. With S first, the
    // pass has already gone by it, so it runs at the start of the next frame.
    const Case cases[] = {
        {"woken by one before it: the same frame", true, {"W", "S"}},
        {"woken by one after it: the next frame", false, {"W"}},
    };
    for (const Case& k : cases) {
        // Sleepers left from the previous case would otherwise run too and appear in this trace.
        Loop::Reset();
        trace.clear();
        Sleeper* sleeper = nullptr;
        Sleeper* waker = nullptr;
        if (k.wakerFirst) waker = &AddSleeper("W");
        sleeper = &AddSleeper("S");
        if (!k.wakerFirst) waker = &AddSleeper("W");
        Frames(1);
        sleeper->Idle(true);
        sleeper->onUpdate = [&] { sleeper->Idle(true); };  // a component that settles itself
        trace.clear();
        waker->onUpdate = [&] { sleeper->Idle(false); };
        Frames(1);
        EXPECT_EQ(trace, k.firstFrame) << k.name;
        // W must stop waking S, or S would never stay idle. The two frames then give W, W in the
        // first case, and S, W, W in the second, where S still has its one run to come.
        waker->onUpdate = nullptr;
        trace.clear();
        Frames(2);
        EXPECT_EQ(trace, (k.wakerFirst ? Trace{"W", "W"} : Trace{"S", "W", "W"})) << k.name << ": it idles itself again";
    }
}

TEST_F(LifecycleTest, AnIdleFlagSurvivesTheHoleOfADestroyedNeighbourAndAWaitForStart) {
    Sleeper& a = AddSleeper("A");
    Sleeper& b = AddSleeper("B");
    AddSleeper("C");
    bool fired = false;
    a.onUpdate = [&] {
        // The callback must act once only, since b no longer refers to a live component after the
        // first frame.
        if (fired) return;
        fired = true;
        // Idled and then destroyed ahead of the pass, which must neither run B nor let its flag
        // fall on C when the hole is closed.
        b.Idle(true);
        DestroyNow(b.GetGameObject());
    };
    Frames(1);
    EXPECT_EQ(trace, (Trace{"A", "C"}));
    Sleeper& d = AddSleeper("D");
    d.Idle(true);  // before its Start: it joins the order idle
    trace.clear();
    Frames(2);
    EXPECT_EQ(trace, (Trace{"A", "C", "A", "C"}));
    d.Idle(false);
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"A", "C", "D"}));
}

TEST_F(LifecycleTest, IdleFlagsKeepTheirPlaceAcrossLongUpdateLists) {
    // More components than one word of flags holds (64), some on either side of each edge.
    std::vector<Sleeper*> all;
    // 130 components need three words of flags: 0 to 63, 64 to 127, and 128 to 129.
    for (int i = 0; i < 130; ++i) all.push_back(&AddSleeper(std::to_string(i)));
    Frames(1);
    // Sets the flag of every remaining component, so the outcome doesn't depend on the set before.
    // Null entries mark destroyed components and are skipped.
    const auto frame = [&](const std::vector<int>& awake) {
        for (int i = 0; i < static_cast<int>(all.size()); ++i)
            if (all[i]) all[i]->Idle(std::find(awake.begin(), awake.end(), i) == awake.end());
        trace.clear();
        Frames(1);
        return trace;
    };
    // 63 and 64 are the neighbours across the first edge, 127 and 128 those across the second, and
    // 129 is the last entry. The empty set checks that a pass with nobody awake runs nothing.
    const std::vector<std::vector<int>> awakeSets = {{63}, {64}, {129}, {0, 63, 64, 127, 128, 129}, {1, 65, 66, 100}, {}};
    for (const std::vector<int>& awake : awakeSets) {
        Trace expected;
        for (int i : awake) expected.push_back(std::to_string(i));
        EXPECT_EQ(frame(awake), expected) << expected.size() << " awake";
    }
    // Woken during the pass in a later word it runs in the same pass, in an earlier one the next;
    // made idle or destroyed ahead of the pass it is passed over at once.
    all[10]->onUpdate = [&] {
        all[100]->Idle(false);
        all[70]->Idle(true);
    };
    // 5 lies behind the pass when 100 runs, so it is missing from this frame and comes first in
    // the next.
    all[100]->onUpdate = [&] { all[5]->Idle(false); };
    all[63]->onUpdate = [&] { DestroyNow(all[64]->GetGameObject()); };
    EXPECT_EQ(frame({10, 63, 64, 70}), (Trace{"10", "63", "100"}));
    // Keeps frame() from touching the destroyed component. Once its hole is closed, entries behind
    // it move down by one: 65 takes position 64 and 129 takes 128.
    all[64] = nullptr;
    all[10]->onUpdate = nullptr;
    all[63]->onUpdate = nullptr;
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"5", "10", "63", "100"}));
    // After the hole is closed the flags are in step with the shifted entries.
    EXPECT_EQ(frame({63, 65, 129}), (Trace{"63", "65", "129"}));
}

TEST_F(LifecycleTest, RunsOfIdleComponentsOfAnyLengthLeaveTheOthersRunningInOrder) {
    std::vector<Sleeper*> all;
    for (int i = 0; i < 21; ++i) all.push_back(&AddSleeper(std::to_string(i)));
    Frames(1);
    // The sets vary the length and place of the idle runs. For example {7, 16} leaves runs of 7, 8
    // and 4, {9, 10, 19} leaves 9, 8 and 1, and the last set leaves 5 at the end.
    const std::vector<std::vector<int>> awakeSets = {
        {},
        {0},
        {20},
        {8},
        {7, 16},
        {9, 10, 19},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
        {1, 3, 5, 7, 9, 11, 13, 15, 17, 19},
        {17},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    };
    for (const std::vector<int>& awake : awakeSets) {
        Trace expected;
        for (int i = 0; i < 21; ++i) {
            const bool on = std::find(awake.begin(), awake.end(), i) != awake.end();
            all[i]->Idle(!on);
            // Components update in the order they were created, so collecting the awake ones by
            // rising index gives the expected trace.
            if (on) expected.push_back(std::to_string(i));
        }
        trace.clear();
        Frames(1);
        EXPECT_EQ(trace, expected) << expected.size() << " awake";
    }
    // Woken in the middle of a long run by one before it, it runs in the same pass.
    for (int i = 1; i < 21; ++i) all[i]->Idle(true);
    all[0]->Idle(false);
    // Twelve idle components lie between 0 and 13. The pass must notice the change made after it
    // has started instead of skipping the whole run.
    all[0]->onUpdate = [&] { all[13]->Idle(false); };
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"0", "13"}));
}
