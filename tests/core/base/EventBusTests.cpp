/*
 * Covers two separate event buses: the dispatcher singleton, whose listeners hang on event types
 * or on integer keys, and a static bus whose chains are found by event name. Tests register
 * through Bus(), the extension helpers or NamedBus, dispatch, and count calls in locals captured
 * by reference. Both buses keep their state outside the test body, so the fixture empties them
 * when a test ends. A ListenerKey gives a lambda an identity, since lambdas cannot be compared
 * when one is to be replaced or removed.
 */
#include <any>
#include <string>
#include <vector>

#include "core/base/EventDispatcher.h"
#include "core/base/EventListener.h"
#include "core/base/UtilitiesEventDispatcher.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;
using Vexor::Lib::Common::EventDispatcher;
using Vexor::Lib::Common::EventDispatcherExtension;
using Vexor::Lib::Common::EventKey;
using Vexor::Lib::Common::ListenerKey;
using NamedBus = Vexor::Utilities::EventDispatcher;
using Vexor::Utilities::EventID;
using Vexor::Utilities::EventParams;

namespace {

EventDispatcher& Bus() { return EventDispatcher::Instance(); }

// Ties one registration to the enabled state: OnEnable adds Refresh and OnDisable removes it with
// the same object and method pair. Other events have to be registered by the test itself.
struct CurrencyHeader : Component {
    // Shared by the copies, so it can still be read once a component is destroyed. It carries over
    // between tests and is zeroed before use.
    static inline int allRefreshes = 0;
    int refreshes = 0;
    std::vector<EventKey::OnCupChanged> cups;
    void Refresh() {
        ++refreshes;
        ++allRefreshes;
    }
    void OnCup(const EventKey::OnCupChanged& e) { cups.push_back(e); }
    void OnEnable() override { Bus().AddListener<EventKey::OnItemInventoryChanged>(this, &CurrencyHeader::Refresh); }
    void OnDisable() override { Bus().RemoveListener<EventKey::OnItemInventoryChanged>(this, &CurrencyHeader::Refresh); }
};

class EventBusTest : public EngineTest {
protected:
    ~EventBusTest() override {
        // Instance() would create a bus just to dispose it, hence the check. Clearing matters
        // because leftover lambdas refer to locals of a finished test body.
        if (EventDispatcher::Initialized()) Bus().Dispose();
        NamedBus::ClearAllListener();
    }
};

}  // namespace

TEST_F(EventBusTest, TypedListenerAddedTwiceIsCalledOnceAndRemovedOnce) {
    CurrencyHeader& header = GameObject::Create("Header").AddComponent<CurrencyHeader>();  // adds itself once on enable
    Bus().AddListener<EventKey::OnItemInventoryChanged>(&header, &CurrencyHeader::Refresh);
    int byKey = 0;
    const ListenerKey key = ListenerKey::Of(&header, 7);
    Bus().AddListener<EventKey::OnItemInventoryChanged>(key, [&] { byKey += 1; });
    Bus().AddListener<EventKey::OnItemInventoryChanged>(key, [&] { byKey += 10; });  // replaces the first

    Bus().Dispatch<EventKey::OnItemInventoryChanged>();
    EXPECT_EQ(header.refreshes, 1);
    // 10 shows that the second lambda took the slot: the first alone would give 1, both together
    // 11.
    EXPECT_EQ(byKey, 10);
    EXPECT_EQ(Bus().ListenerCount<EventKey::OnItemInventoryChanged>(), 2);

    // One removal is enough despite the two adds. The keyed lambda stays and takes byKey from 10
    // to 20.
    Bus().RemoveListener<EventKey::OnItemInventoryChanged>(&header, &CurrencyHeader::Refresh);
    Bus().Dispatch<EventKey::OnItemInventoryChanged>();
    EXPECT_EQ(header.refreshes, 1);
    EXPECT_EQ(byKey, 20);
}

TEST_F(EventBusTest, ScreenHearsNothingWhileDisabled) {
    CurrencyHeader& header = GameObject::Create("Header").AddComponent<CurrencyHeader>();
    header.SetEnabled(false);
    Bus().Dispatch<EventKey::OnItemInventoryChanged>();
    EXPECT_EQ(header.refreshes, 0);
    header.SetEnabled(true);
    Bus().Dispatch<EventKey::OnItemInventoryChanged>();
    EXPECT_EQ(header.refreshes, 1);
}

TEST_F(EventBusTest, CupPayloadReachesEveryListenerWithItsValues) {
    CurrencyHeader& a = GameObject::Create("A").AddComponent<CurrencyHeader>();
    CurrencyHeader& b = GameObject::Create("B").AddComponent<CurrencyHeader>();
    Bus().AddListener<EventKey::OnCupChanged>(&a, &CurrencyHeader::OnCup);
    Bus().AddListener<EventKey::OnCupChanged>(&b, &CurrencyHeader::OnCup);
    Bus().Dispatch(EventKey::OnCupChanged(10, 25, 25));
    for (CurrencyHeader* h : {&a, &b}) {
        ASSERT_EQ(h->cups.size(), 1u);
        EXPECT_EQ(h->cups[0].PreCup, 10);
        EXPECT_EQ(h->cups[0].CurCup, 25);
        EXPECT_EQ(h->cups[0].TopCup, 25);
    }
}

TEST_F(EventBusTest, DestroyedListenerObjectIsSkipped) {
    GameObject& o = GameObject::Create("Header");
    CurrencyHeader& header = o.AddComponent<CurrencyHeader>();
    // OnDisable removes the inventory listener but not this one, so the registration outlives its
    // object and the bus has to notice that the target is gone.
    Bus().AddListener<EventKey::OnAvatarChanged>(&header, &CurrencyHeader::Refresh);
    DestroyNow(o);
    CurrencyHeader::allRefreshes = 0;
    Bus().Dispatch<EventKey::OnAvatarChanged>();
    EXPECT_EQ(CurrencyHeader::allRefreshes, 0);
}

TEST_F(EventBusTest, RemoveAllListenerAndDisposeKeepIntegerKeysOnly) {
    int typed = 0, keyed = 0;
    Bus().AddListener<EventKey::OnProfileUserChanged>(ListenerKey::Of(this, 1), [&] { ++typed; });
    // The value travels as std::any, and any_cast<int> throws unless exactly an int was stored.
    Bus().AddListener(42, ListenerKey::Of(this, 2), [&](const std::any& v) { keyed += std::any_cast<int>(v); });
    Bus().RemoveAllListener();
    Bus().Dispatch<EventKey::OnProfileUserChanged>();
    Bus().Dispatch(42, 5);
    EXPECT_EQ(typed, 0);
    EXPECT_EQ(keyed, 5);

    // Whoever holds the bus across its disposal keeps a working bus with its integer keys.
    EventDispatcher& held = Bus();
    held.AddListener<EventKey::OnProfileUserChanged>(ListenerKey::Of(this, 1), [&] { ++typed; });
    // Disposal drops this typed listener again, while the one under 42 stays with the held bus and
    // raises keyed from 5 to 10.
    held.Dispose();
    EXPECT_FALSE(EventDispatcher::Initialized());
    held.Dispatch<EventKey::OnProfileUserChanged>();
    held.Dispatch(42, 5);
    EXPECT_EQ(typed, 0);
    EXPECT_EQ(keyed, 10);
    EXPECT_NE(&Bus(), &held);
    Bus().Dispatch(42, 5);
    EXPECT_EQ(keyed, 10);
}

TEST_F(EventBusTest, ListenerChangesDuringDispatchApplyFromTheNextOne) {
    int calls = 0;
    const ListenerKey late = ListenerKey::Of(this, 2);
    Bus().AddListener<EventKey::OnAvatarChanged>(ListenerKey::Of(this, 1), [&] {
        ++calls;
        Bus().AddListener<EventKey::OnAvatarChanged>(late, [&] { calls += 100; });
    });
    // The late listener is added while this dispatch runs and must wait: calls is 1, not 101. The
    // next dispatch adds 1 and 100, giving 102; adding late again there only replaces it.
    Bus().Dispatch<EventKey::OnAvatarChanged>();
    EXPECT_EQ(calls, 1);
    Bus().Dispatch<EventKey::OnAvatarChanged>();
    EXPECT_EQ(calls, 102);
}

TEST_F(EventBusTest, ExtensionListenerFollowsItsObjectsLife) {
    struct Case {
        bool untilDisable;
        std::function<void(GameObject&)> end;
    };
    const Case cases[] = {
        {true, [](GameObject& o) { o.SetActive(false); }},
        {false, [](GameObject& o) { DestroyNow(o); }},
    };
    for (const Case& c : cases) {
        GameObject& o = GameObject::Create("Tab");
        Component& owner = o.AddComponent<CurrencyHeader>();
        int first = 0, second = 0;
        EventDispatcherExtension::AddListener<EventKey::OnAvatarChanged>(
            owner, ListenerKey::Of(&owner, 1), [&] { ++first; }, c.untilDisable);
        // The same kind again on the same object replaces the toggle: the first stays registered for good.
        EventDispatcherExtension::AddListener<EventKey::OnAvatarChanged>(
            owner, ListenerKey::Of(&owner, 2), [&] { ++second; }, c.untilDisable);
        EventDispatcherExtension::Dispatch<EventKey::OnAvatarChanged>(owner);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        c.end(o);
        // Goes through Bus() since owner no longer exists in the destroying case. The first
        // listener goes from 1 to 2, the second stays at 1.
        Bus().Dispatch<EventKey::OnAvatarChanged>();
        EXPECT_EQ(first, 2) << c.untilDisable;
        EXPECT_EQ(second, 1) << c.untilDisable;
        // Drops what is left for the event. The surviving lambda holds a reference to this round's
        // first, which ends with the loop body.
        Bus().RemoveListener<EventKey::OnAvatarChanged>();
    }
}

TEST_F(EventBusTest, DisableListenerRegistersAgainWhenEnabled) {
    GameObject& o = GameObject::Create("Tab");
    Component& owner = o.AddComponent<CurrencyHeader>();
    int calls = 0;
    EventDispatcherExtension::AddListener(
        owner, 3, ListenerKey::Of(&owner, 1), [&] { ++calls; }, true);
    o.SetActive(false);
    Bus().Dispatch(3);
    o.SetActive(true);
    Bus().Dispatch(3);
    // 1 covers both halves: 0 would mean no return after enabling, 2 that the disabled listener
    // was still called.
    EXPECT_EQ(calls, 1);
}

TEST_F(EventBusTest, NamedBusCallsADuplicatedListenerTwice) {
    int calls = 0;
    const ListenerKey key = ListenerKey::Of(this, 1);
    NamedBus::RegisterListener(EventID::ChangeCharacterPose, key, [&](const EventParams&) { ++calls; });
    // The enum value and its name lead to the same chain, and this bus does not merge equal keys,
    // unlike the dispatcher.
    NamedBus::RegisterListener("ChangeCharacterPose", key, [&](const EventParams&) { ++calls; });
    NamedBus::PostEvent(EventID::ChangeCharacterPose);
    EXPECT_EQ(calls, 2);
    NamedBus::RemoveListener(EventID::ChangeCharacterPose, key);
    NamedBus::PostEvent("ChangeCharacterPose");
    // One removal takes out one of the two entries, so the post adds 1 to the 2.
    EXPECT_EQ(calls, 3);
}

TEST_F(EventBusTest, NamedBusPassesParametersInOrderOfRegistration) {
    std::string trace;
    NamedBus::RegisterListener(EventID::CustomizeRim, ListenerKey::Of(this, 1),
                               [&](const EventParams& p) { trace += "a" + std::to_string(std::any_cast<std::int64_t>(p.at("rimID"))); });
    NamedBus::RegisterListener(EventID::CustomizeRim, ListenerKey::Of(this, 2), [&](const EventParams&) { trace += "b"; });
    // Values are spelled as std::int64_t because the any_cast in the first listener needs that
    // exact type; a plain 12 would make it throw.
    NamedBus::PostEvent(EventID::CustomizeRim, {{"carID", std::int64_t{3}}, {"rimID", std::int64_t{12}}, {"paintID", std::int64_t{0}}});
    EXPECT_EQ(trace, "a12b");
}

TEST_F(EventBusTest, NamedBusDropsAnEmptiedChainOnItsNextPost) {
    const ListenerKey key = ListenerKey::Of(this, 1);
    int calls = 0;
    NamedBus::RegisterListener(EventID::CustomizeCarPaint, key, [&](const EventParams&) { ++calls; });
    NamedBus::RemoveListener(EventID::CustomizeCarPaint, ListenerKey::Of(this, 9));  // not in the chain
    EXPECT_EQ(NamedBus::ListenerCount("CustomizeCarPaint"), 1);
    // Removing the last listener leaves an empty chain under the name; the next post is what
    // erases it.
    NamedBus::RemoveListener(EventID::CustomizeCarPaint, key);
    EXPECT_TRUE(NamedBus::HasEvent("CustomizeCarPaint"));
    NamedBus::PostEvent(EventID::CustomizeCarPaint);
    EXPECT_FALSE(NamedBus::HasEvent("CustomizeCarPaint"));
    NamedBus::RegisterListener(EventID::CustomizeCarPaint, key, [&](const EventParams&) { ++calls; });
    NamedBus::PostEvent(EventID::CustomizeCarPaint);
    EXPECT_EQ(calls, 1);
    NamedBus::PostEvent("ChangeKeyEventKey");  // never registered: nothing happens
    EXPECT_FALSE(NamedBus::HasEvent("ChangeKeyEventKey"));
}

TEST_F(EventBusTest, EventNamesAreTheMemberNames) {
    EXPECT_EQ(Vexor::Utilities::NameOf(EventID::ChangeCar), "ChangeCar");
    EXPECT_EQ(Vexor::Utilities::NameOf(EventID::CustomizeWingSpoiler), "CustomizeWingSpoiler");
    EXPECT_EQ(Vexor::Utilities::NameOf(EventID::ChangeCharacterFaceShape), "ChangeCharacterFaceShape");
}
