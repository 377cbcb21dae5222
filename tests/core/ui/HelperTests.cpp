/*
 * Tests small helpers for deleting children, waiting, delayed calls, naming, timed destruction,
 * scene search, enum conversion and trails. Time is driven by hand: Frames steps whole frames and
 * AdvanceSeconds moves the clock, so delays can be checked both before and after they fall due.
 * Many helpers run on a host component, whose object decides how long their pending work lives.
 * The fixture captures the log from the start of each test.
 */
#include <string>
#include <vector>

#include "core/base/NameManager.h"
#include "core/base/RangeValue.h"
#include "core/base/SceneObjectUtils.h"
#include "core/base/Yielder.h"
#include "core/ui/AutoDestroy.h"
#include "core/ui/ExtentionMethod.h"
#include "core/ui/HideTrail.h"
#include "core/ui/PivraHelper.h"
#include "core/ui/Utils.h"
#include "core/ui/VexorUtil.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;
using Vexor::Drivora2::Utils;
using Vexor::Lib::Helper::AutoDestroy;
using Vexor::Lib::Helper::DestroyType;
using Vexor::Lib::Helper::HideTrail;
using Vexor::Lib::Helper::PivraHelper;
using Vexor::Lib::Helper::RangeFloatValue;
using Vexor::Lib::Helper::Yielder;

namespace {

// Has no behavior of its own; it serves as a host for delayed calls and as a target for scene
// searches.
struct Probe : Component {};

// Counts the hook so that tests can tell that the ending ran, and ran just once.
struct CountingDestroy : AutoDestroy {
    int preDestroys = 0;
    void OnPreDestroy() override { ++preDestroys; }
};

// Writes through a pointer after the wait, so the flag must outlive the routine.
Routine WaitWithYielder(float seconds, bool* done) {
    co_await Yielder::Wait(seconds);
    *done = true;
}

class HelperTest : public EngineTest {
protected:
    LogCapture log;
};

}  // namespace

TEST_F(HelperTest, DeleteAllChildRemovesEveryChildExceptTheExcludedAtTheEndOfTheFrame) {
    struct Case {
        const char* name;
        void (*remove)(GameObject& parent);
        int childrenLeft;
    };
    // Each parent starts with three children: excluding b leaves 1, and excluding a and c leaves
    // 2. The lambdas capture nothing, which lets them convert to the plain function pointer in the
    // table.
    const Case cases[] = {
        {"all", [](GameObject& p) { ExtentionMethod::DeleteAllChild(p); }, 0},
        {"one excluded", [](GameObject& p) { ExtentionMethod::DeleteAllChild(p, &p.Child(1)); }, 1},
        {"a list excluded",
         [](GameObject& p) {
             ExtentionMethod::DeleteAllChild(p, {&p.Child(0), &p.Child(2)});
         },
         2},
        {"race helper", [](GameObject& p) { Utils::RemoveChildren(p); }, 0},
    };
    for (const Case& c : cases) {
        GameObject& parent = GameObject::Create("List");
        for (const char* n : {"a", "b", "c"}) parent.CreateChild(n);
        c.remove(parent);
        EXPECT_EQ(parent.ChildCount(), 3) << c.name;  // still readable until the frame ends
        Frames(1);
        EXPECT_EQ(parent.ChildCount(), c.childrenLeft) << c.name;
    }
}

TEST_F(HelperTest, FindIndexIsByIdentity) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    const std::vector<GameObject*> list = {&a, &b};
    EXPECT_EQ(ExtentionMethod::FindIndex(list, &b), 1);
    // Absence is reported both by -1 and by an error in the log.
    EXPECT_EQ(ExtentionMethod::FindIndex(std::vector<GameObject*>{&a}, &b), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Khong co phan tu trong mang!"));
}

TEST_F(HelperTest, YielderSharesOneWaitPerNumberOfSeconds) {
    // A negative time is treated as zero, so both calls share one wait object.
    EXPECT_EQ(&Yielder::Wait(-2.0f), &Yielder::Wait(0.0f));
    EXPECT_EQ(&Yielder::Wait(0.5f), &Yielder::Wait(0.5f));
    // 500 milliseconds are 0.5 seconds, so this must reach the same shared object as the call in
    // seconds.
    EXPECT_EQ(&Yielder::WaitForMiliseconds(500), &Yielder::Wait(0.5f));
    EXPECT_NE(&Yielder::Wait(0.5f), &Yielder::Wait(0.25f));

    bool done = false;
    Routines::Start(WaitWithYielder(0.5f, &done));
    // The clock stands at 0.4 and then 0.6 seconds, on either side of the 0.5 second wait.
    Loop::AdvanceSeconds(0.4);
    EXPECT_FALSE(done);
    Loop::AdvanceSeconds(0.2);
    EXPECT_TRUE(done);
}

TEST_F(HelperTest, DelayFrameCallsAtOnceForNoFramesAndLaterOtherwise) {
    Probe& c = GameObject::Create("Host").AddComponent<Probe>();
    int calls = 0;
    // With zero frames the callback runs before the call returns, so a caller must be ready for it
    // to run inside its own code.
    PivraHelper::DelayFrame(c, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    PivraHelper::DelayFrame(c, 2, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(HelperTest, DelayWaitCountsGameTimeAndStopsWithItsObject) {
    GameObject& host = GameObject::Create("Host");
    Probe& c = host.AddComponent<Probe>();
    int calls = 0;
    PivraHelper::DelayWait(c, 1.0f, [&] { ++calls; });
    // With the time scale at zero, two seconds of loop time add nothing to the delay. After the
    // scale is restored, 1.1 seconds are enough to pass the full second.
    Time::SetTimeScale(0.0f);
    Loop::AdvanceSeconds(2.0);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1.0f);
    Loop::AdvanceSeconds(1.1);
    EXPECT_EQ(calls, 1);

    PivraHelper::DelayWait(c, 0.5f, [&] { ++calls; });
    // Deactivating the host ends the pending call, so the count stays at 1 although its half
    // second goes by.
    host.SetActive(false);
    Loop::AdvanceSeconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelperTest, InvokeExtensionRunsByTaskNameAndCancels) {
    Probe& c = GameObject::Create("Host").AddComponent<Probe>();
    int runs = 0;
    const PivraHelper::Task tick{"Tick", [&] { ++runs; }};
    PivraHelper::InvokeRepeatExtension(c, tick, 0.1f, 0.1f);
    Loop::AdvanceSeconds(0.35);
    // Runs fall due at 0.1, 0.2 and 0.3 seconds, which makes three within 0.35.
    EXPECT_EQ(runs, 3);
    PivraHelper::CancelInvokeExtension(c, tick);
    Loop::AdvanceSeconds(0.5);
    EXPECT_EQ(runs, 3);
}

TEST_F(HelperTest, DelayActionRunsOnTheSharedRunnerUntilStopped) {
    int calls = 0;
    Utils::DelayAction([&] { ++calls; }, 0.5f);
    // Adds 10 rather than 1, so a stopped action that still ran would show up as 11.
    const RoutineHandle stopped = Utils::DelayAction([&] { calls += 10; }, 0.5f);
    stopped.Stop();
    Loop::AdvanceSeconds(0.6);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelperTest, OnSceneLoadedCallsOnceTheLoadIsAlmostDone) {
    Scenes::Register("Chapter01", [](Scene&) {});
    Scenes::SetAsyncLoadFrames(3);
    auto load = Scenes::LoadAsync("Chapter01", LoadMode::Additive);
    // Holding activation keeps the load from ever becoming done here, so the callback has to
    // depend on progress and not on completion.
    load->SetAllowSceneActivation(false);  // holds at 0.9
    bool called = false;
    Utils::OnSceneLoaded(load, [&] { called = true; });
    EXPECT_FALSE(called);
    // Five frames are more than the three the load is set to take, so progress has reached its
    // hold point.
    Frames(5);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(called);
}

TEST_F(HelperTest, NameManagerCountsAndCleansNames) {
    NameManager names;
    // The first use of a name comes back unchanged; repeats get a counter starting at 1.
    EXPECT_EQ(names.GetName("Wheel", "Part"), "Wheel");
    EXPECT_EQ(names.GetName("Wheel", "Part"), "Wheel_1");
    EXPECT_EQ(names.GetName("Wheel", "Part"), "Wheel_2");
    struct Case {
        const char* name;
        const char* cleaned;
    };
    // Outer spaces and punctuation are trimmed first, then a file suffix is dropped, then
    // remaining special characters become underscores. In the second case the closing bracket is
    // not at the end when trimming happens, so it survives as the last underscore. In the last
    // case trimming removes the dot, so no suffix is left to drop. A name trimmed to nothing gives
    // the fallback.
    const Case cases[] = {
        {"Car (1).prefab", "Car__1_"},
        {"(Body-Kit).asset", "Body_Kit_"},  // trimmed before the suffix goes
        {"  _Spoiler_ ", "Spoiler"},
        {"._-() ", "Backup"},
        {"", "Backup"},
        {".prefab", "prefab"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameManager::CleanName(c.name, "Backup"), c.cleaned) << c.name;
    // A fresh manager has counted nothing, so the cleaned name comes back without a number.
    EXPECT_EQ(NameManager().GetName("Car (1).prefab", "Backup"), "Car__1_");
}

TEST_F(HelperTest, AutoDestroyEndsItsObjectByType) {
    struct Case {
        DestroyType type;
        bool destroyed;
        bool active;
    };
    // Destroy removes the object and Disable only switches it off. Pool and Custom leave it active
    // here, with just the hook and the flag to show that its time ended.
    const Case cases[] = {
        {DestroyType::Destroy, true, false},
        {DestroyType::Disable, false, false},
        {DestroyType::Pool, false, true},
        {DestroyType::Custom, false, true},
    };
    for (const Case& c : cases) {
        GameObject& o = GameObject::Create("Fx");
        // Can still be asked after the object is destroyed, unlike the plain references, which are
        // used again only when the case expects the object to survive.
        const Ref<GameObject> ref(o);
        CountingDestroy& fx = o.AddComponent<CountingDestroy>();
        fx.StartAutoDestroy(0.5f, c.type);
        Loop::AdvanceSeconds(0.4);
        EXPECT_EQ(fx.preDestroys, 0);
        Loop::AdvanceSeconds(0.2);
        Frames(1);
        EXPECT_EQ(ref.IsNone(), c.destroyed) << static_cast<int>(c.type);
        if (!c.destroyed) {
            EXPECT_EQ(o.ActiveSelf(), c.active) << static_cast<int>(c.type);
            EXPECT_EQ(fx.preDestroys, 1);
            EXPECT_TRUE(fx.isDestroyed);
        }
    }
}

TEST_F(HelperTest, AutoDestroyIgnoresForceDestroyUntilArmed) {
    GameObject& o = GameObject::Create("Fx");
    CountingDestroy& fx = o.AddComponent<CountingDestroy>();
    // Nothing has been started yet, so the forced ending must neither switch the object off nor
    // call the hook.
    fx.ForceDestroy(DestroyType::Disable);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_EQ(fx.preDestroys, 0);

    fx.StartAutoDestroy(10.0f, DestroyType::Disable);
    fx.ForceDestroy();
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_EQ(fx.preDestroys, 1);
    // Switched on again so that a timer left over from the 10 second start would be noticed: after
    // 11 seconds it would have turned the object off.
    o.SetActive(true);
    Loop::AdvanceSeconds(11.0);  // the pending ending was cancelled
    EXPECT_TRUE(o.ActiveSelf());
}

TEST_F(HelperTest, AutoDestroyArmsOnEnableWhenAsked) {
    GameObject& o = GameObject::Create("Fx");
    // Inactive while the fields are set, because enabling is what reads them and starts the
    // countdown.
    o.SetActive(false);
    CountingDestroy& fx = o.AddComponent<CountingDestroy>();
    fx.activeOnEnable = true;
    fx.timeLife = 0.2f;
    fx.type = DestroyType::Disable;
    o.SetActive(true);
    Loop::AdvanceSeconds(0.3);
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(HelperTest, RatioValueIsClampedToTheRange) {
    const RangeFloatValue range{10.0f, 20.0f};
    // 10 + 0.25 * (20 - 10) = 12.5. Ratios below 0 or above 1 give the nearer end of the range.
    EXPECT_FLOAT_EQ(range.GetRatioValue(0.25f), 12.5f);
    EXPECT_FLOAT_EQ(range.GetRatioValue(-1.0f), 10.0f);
    EXPECT_FLOAT_EQ(range.GetRatioValue(3.0f), 20.0f);
}

TEST_F(HelperTest, SceneSearchCoversTheActiveSceneInactiveIncluded) {
    Scenes::Register("Lobby", [](Scene&) {
        GameObject& a = GameObject::Create("A");
        a.SetActive(false);
        a.CreateChild("A1").AddComponent<Probe>();
        GameObject::Create("B").AddComponent<Probe>();
    });
    Scenes::Register("Extra", [](Scene&) { GameObject::Create("C").AddComponent<Probe>(); });
    Scenes::Load("Lobby");
    // An additive load leaves Lobby as the active scene, so the Probe on C is not counted and two
    // remain.
    Scenes::Load("Extra", LoadMode::Additive);
    const auto found = Vexor::Utilities::SceneObjectUtils::FindObjectsOfTypeAll<Probe>();
    ASSERT_EQ(found.size(), 2u);
    // A1 sits under an inactive root and still comes first, as its root was created before B.
    EXPECT_EQ(found[0]->Name(), "A1");
    EXPECT_EQ(Vexor::Utilities::SceneObjectUtils::FindObjectOfType<Probe>(), found[0]);
    EXPECT_EQ(Vexor::Utilities::SceneObjectUtils::FindObjectOfType<CountingDestroy>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Log, "Don't have (anonymous namespace).CountingDestroy object at scene"));
}

namespace {
enum class Paint { Body = 0, Hood = 1, Roof = 2 };
}

TEST_F(HelperTest, EnumsConvertFromNumbersAndExactNames) {
    using Vexor::Utilities::VexorUtil;
    EXPECT_EQ(VexorUtil::IntToEnum<Paint>(2), Paint::Roof);
    // Numbers are converted without checking that an enumerator exists, so 7 passes through. Names
    // are checked: they must match exactly, including case, or the result is empty.
    EXPECT_EQ(static_cast<int>(VexorUtil::ToEnum<Paint>(7)), 7);
    EXPECT_EQ(VexorUtil::StringToEnum<Paint>("Hood"), Paint::Hood);
    EXPECT_EQ(VexorUtil::ToEnum<Paint>(std::string_view("hood")), std::nullopt);
    EXPECT_EQ(VexorUtil::StringToEnum<Paint>("Wing"), std::nullopt);
}

TEST_F(HelperTest, PoseHelpersAndClipboard) {
    GameObject& o = GameObject::Create("Badge");
    PivraHelper::Scale(o, 1.5f);
    // A single angle turns the object about its z axis.
    PivraHelper::RotateLocalEuler(o, 90.0f);
    EXPECT_EQ(o.LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_NEAR(o.LocalEulerAngles().z, 90.0f, 1e-3f);
    Vexor::Utilities::VexorUtil::CopyToClipboard("GIFT-2026");
    EXPECT_EQ(Vexor::Utilities::VexorUtil::ClipboardText(), "GIFT-2026");
}

TEST_F(HelperTest, HiddenTrailDrawsNothingUntilTwoFramesAfterItIsShown) {
    GameObject& car = GameObject::Create("Car");
    TrailRenderer& trail = car.AddComponent<TrailRenderer>();
    trail.time = 2.0f;
    // One frame after each move lets the trail record a point, which gives the three points
    // checked next.
    for (float x : {0.0f, 1.0f, 2.0f}) {
        car.SetPosition({x, 0, 0});
        Frames(1);
    }
    ASSERT_EQ(trail.PositionCount(), 3);

    PivraHelper::HideTrail(trail);  // adds the helper, which records the display time first
    EXPECT_EQ(trail.PositionCount(), 0);
    // The negative time marks the trail as hidden, while the helper keeps the 2 seconds to put
    // back later.
    EXPECT_EQ(trail.time, -1.0f);
    ASSERT_NE(car.GetComponent<HideTrail>(), nullptr);
    EXPECT_EQ(car.GetComponent<HideTrail>()->time, 2.0f);
    car.SetPosition({50, 0, 0});  // the jump a respawn makes
    Frames(1);
    EXPECT_EQ(trail.PositionCount(), 0);

    PivraHelper::ShowTrail(trail);
    Frames(1);
    EXPECT_EQ(trail.time, -1.0f);  // one frame has ended
    Frames(1);
    EXPECT_EQ(trail.time, 2.0f);
    Frames(1);
    EXPECT_EQ(trail.PositionCount(), 1);  // drawing starts again where the car now is
    // Showing reuses the helper that hiding added. A second one could record -1 as the time to
    // restore.
    EXPECT_EQ(car.GetComponents<HideTrail>().size(), 1u);

    car.SetActive(false);  // showing an inactive trail does nothing
    PivraHelper::HideTrail(trail);
    // The request is dropped, not kept for later: after the object is active again the trail stays
    // hidden, so a caller has to show it once the object is active.
    PivraHelper::ShowTrail(trail);
    car.SetActive(true);
    Frames(3);
    EXPECT_EQ(trail.time, -1.0f);
}
