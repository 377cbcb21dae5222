/*
 * Covers the singleton families: component managers found in or added to a scene, the plain
 * Singleton object, and the data assets looked up among those loaded. The tests differ mainly in
 * what Instance() does when no copy exists (null with an error, a new object, a copy of a
 * template), in when a duplicate goes away, and in whether the instance outlives a scene load. The
 * types sit in a named namespace because their full names appear in expected log lines and object
 * names. Their counters are static, so they are reset before being compared.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DataAsset.h"
#include "core/base/DrivoraSingleton.h"
#include "core/base/LibSingleton.h"
#include "core/base/Singleton.h"
#include "core/base/SingletonDataAsset.h"
#include "core/base/SingletonMono.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace SingletonTests {

// Six managers of the same shape, one for each base; a type passes itself to its base, which gives
// it an instance of its own.
struct BindManager : Vexor::Lib::SingletonBind<BindManager> {
    // Static, so wakes can be counted over copies that are already destroyed.
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
};
struct BindAliveManager : Vexor::Lib::SingletonBindAlive<BindAliveManager> {
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
};
struct FreeManager : Vexor::Lib::SingletonFree<FreeManager> {
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
};
struct FreeAliveManager : Vexor::Lib::SingletonFreeAlive<FreeAliveManager> {
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
};
struct ResourceManager : Vexor::Lib::SingletonResource<ResourceManager> {
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
};
struct ResourceAliveManager : Vexor::Lib::SingletonResourceAlive<ResourceAliveManager> {
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
};
struct RaceController : Singleton<RaceController> {};
// Its wake does not register, so copies can exist side by side with none registered.
struct UnregisteredController : Singleton<UnregisteredController> {
    void Awake() override {}
};
struct SceneFlow : Vexor::Drivora::Singleton<SceneFlow> {};

struct Tracker : Vexor::Lib::Singleton<Tracker> {
    static inline int initializes = 0;
    // Records whether the instance was already visible to others while Initialize ran.
    static inline bool sawInstanceDuringInitialize = false;
    std::string name = "tracker";
    int disposals = 0;
    void Initialize() override {
        ++initializes;
        sawInstanceDuringInitialize = Initialized();
    }
    void OnDispose() override { ++disposals; }
};

struct CarConfigSO : Vexor::Utilities::SingletonDataAsset<CarConfigSO> {
    int id = 0;
};
struct ShopConfigSO : Vexor::Lib::SingletonDataAsset<ShopConfigSO> {
    // Has to be set before the asset is woken, since OnAwake writes through it.
    std::string* trace = nullptr;
    std::string tag;
    void OnAwake() override { *trace += tag; }
};

}  // namespace SingletonTests

using namespace SingletonTests;

namespace {

class SingletonTest : public EngineTest {
protected:
    SingletonTest() {
        // The tests compare absolute counts, so what earlier tests left in the statics is cleared
        // here.
        BindManager::awakes = BindAliveManager::awakes = FreeManager::awakes = FreeAliveManager::awakes = 0;
        ResourceManager::awakes = ResourceAliveManager::awakes = 0;
    }
    LogCapture log;
};

/// What became of the second of two copies of a manager.
struct DuplicateOutcome {
    bool warned = false;
    bool secondGoneAtOnce = false;
    bool secondGoneAfterFrame = false;
    bool firstIsInstance = false;
    int awakes = 0;
};

// Adds two copies of T to separate objects and records the second one's fate before and after one
// frame. awakes is null for bases without OnAwake and is then reported as -1.
template <typename T>
DuplicateOutcome TwoCopies(T* (*instance)(), const int* awakes) {
    LogCapture log;
    GameObject& first = GameObject::Create("First");
    first.AddComponent<T>();
    // Held as a Ref because adding the component may destroy the whole object at once.
    const Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<T>();
    DuplicateOutcome out;
    out.warned = log.Has(LogLevel::Warning, "[MonoSingleton] Class " + FullTypeName<T>() + " is initialized multiple times");
    out.secondGoneAtOnce = second.IsNone();
    Loop::Advance(1);
    out.secondGoneAfterFrame = second.IsNone();
    // Asked after the frame, when a late duplicate is gone too.
    out.firstIsInstance = instance() == first.GetComponent<T>();
    out.awakes = awakes ? *awakes : -1;
    return out;
}

}  // namespace

TEST_F(SingletonTest, SecondCopyIsRemovedByTheRulesOfItsBase) {
    struct Case {
        const char* base;
        std::function<DuplicateOutcome()> run;
        bool warned;
        bool goneAtOnce;
        int awakes;  // -1: the base has no OnAwake
    };
    // The first six bases log a warning and remove the duplicate inside AddComponent, without its
    // OnAwake having run. The last two say nothing and leave it until the end of the frame.
    const Case cases[] = {
        {"SingletonBind", [] { return TwoCopies<BindManager>(&BindManager::Instance, &BindManager::awakes); }, true, true, 1},
        {"SingletonBindAlive", [] { return TwoCopies<BindAliveManager>(&BindAliveManager::Instance, &BindAliveManager::awakes); }, true,
         true, 1},
        {"SingletonFree", [] { return TwoCopies<FreeManager>(&FreeManager::Instance, &FreeManager::awakes); }, true, true, 1},
        {"SingletonFreeAlive", [] { return TwoCopies<FreeAliveManager>(&FreeAliveManager::Instance, &FreeAliveManager::awakes); }, true,
         true, 1},
        {"SingletonResource", [] { return TwoCopies<ResourceManager>(&ResourceManager::Instance, &ResourceManager::awakes); }, true, true,
         1},
        {"SingletonResourceAlive",
         [] { return TwoCopies<ResourceAliveManager>(&ResourceAliveManager::Instance, &ResourceAliveManager::awakes); }, true, true, 1},
        {"global Singleton", [] { return TwoCopies<RaceController>(&RaceController::Instance, nullptr); }, false, false, -1},
        {"Vexor.Drivora.Singleton", [] { return TwoCopies<SceneFlow>(&SceneFlow::Instance, nullptr); }, false, false, -1},
    };
    for (const Case& c : cases) {
        // Clears the previous case's objects, so that the next run starts without an instance.
        Loop::Reset();
        const DuplicateOutcome out = c.run();
        EXPECT_EQ(out.warned, c.warned) << c.base;
        EXPECT_EQ(out.secondGoneAtOnce, c.goneAtOnce) << c.base;
        EXPECT_TRUE(out.secondGoneAfterFrame) << c.base;
        EXPECT_TRUE(out.firstIsInstance) << c.base;
        EXPECT_EQ(out.awakes, c.awakes) << c.base;
    }
}

TEST_F(SingletonTest, BindAliveCopyOfBootSceneLoadedAgainVanishesWithoutOnAwake) {
    // The component sits on a child, so the check for a missing parent below shows that it was
    // moved.
    Scenes::Register("Boot", [](Scene&) { GameObject::Create("Managers").CreateChild("Save").AddComponent<BindAliveManager>(); });
    Scenes::Load("Boot");
    BindAliveManager* first = BindAliveManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject().GetScene().IsKeptScene());
    EXPECT_EQ(first->GetGameObject().Parent(), nullptr);  // moved to the root before being kept

    // Building the scene again makes a second copy next to the kept one; it must go without
    // touching the instance or raising awakes.
    Scenes::Load("Boot");
    EXPECT_EQ(log.Count(LogLevel::Warning, "[MonoSingleton] Class SingletonTests.BindAliveManager is initialized multiple times"), 1);
    EXPECT_EQ(FindObjectsOfType<BindAliveManager>(true).size(), 1u);  // gone at once, not at the end of the frame
    EXPECT_EQ(BindAliveManager::awakes, 1);
    EXPECT_TRUE(BindAliveManager::Initialized());
    EXPECT_EQ(BindAliveManager::Instance(), first);
}

TEST_F(SingletonTest, BindFindsAnInactiveCopyAndLogsOnEveryCallWhenThereIsNone) {
    EXPECT_EQ(BindManager::Instance(), nullptr);
    // A miss is not remembered: the second call searches and logs again, hence 2 errors.
    EXPECT_EQ(BindManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Singleton] Class SingletonTests.BindManager must be added to scene before run!"), 2);

    GameObject& hidden = GameObject::Create("Hud");
    hidden.SetActive(false);
    BindManager& placed = hidden.AddComponent<BindManager>();
    // The lookup includes inactive objects and does not wake what it finds, so awakes is still 0.
    EXPECT_EQ(BindManager::Instance(), &placed);
    EXPECT_EQ(BindManager::awakes, 0);
    hidden.SetActive(true);  // the found copy wakes as the instance
    EXPECT_EQ(BindManager::awakes, 1);
    EXPECT_FALSE(log.Has(LogLevel::Warning, "initialized multiple times"));
}

TEST_F(SingletonTest, FreeIgnoresAnInactiveCopyAndCreatesAnActiveOne) {
    GameObject& hidden = GameObject::Create("Pool");
    hidden.SetActive(false);
    FreeManager& inactive = hidden.AddComponent<FreeManager>();

    // Unlike the Bind lookup, this one passes over the inactive copy and builds a new object named
    // after the type without its namespace.
    FreeManager* made = FreeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &inactive);
    EXPECT_TRUE(made->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(made->GetGameObject().Name(), "FreeManager");
    EXPECT_TRUE(log.Has(LogLevel::Log, "[Singleton] Class SingletonTests.FreeManager not found! Create empty instance"));
    EXPECT_FALSE(made->GetGameObject().GetScene().IsKeptScene());
    EXPECT_EQ(FreeManager::Instance(), made);
    EXPECT_EQ(FreeManager::awakes, 1);
}

TEST_F(SingletonTest, FreeAliveCreatedInstanceSurvivesSceneLoads) {
    Scenes::Register("Lobby", [](Scene&) {});
    Scenes::Load("Lobby");
    FreeAliveManager* made = FreeAliveManager::Instance();
    ASSERT_NE(made, nullptr);
    // The instance was built on demand while Lobby was loaded and is still the same object after
    // Lobby is replaced.
    Scenes::Load("Lobby");
    EXPECT_EQ(FreeAliveManager::Instance(), made);
    EXPECT_TRUE(FreeAliveManager::HasInstance());
}

TEST_F(SingletonTest, NotKeptInstanceIsForgottenWithItsSceneAndLookedUpAgain) {
    Scenes::Register("Garage", [](Scene&) {});
    Scenes::Load("Garage");
    // The id is kept instead of the pointer: the object dies with its scene, and a new one could
    // be given the same address.
    const ObjectId first = Ref<FreeManager>(FreeManager::Instance()).Id();
    Scenes::Load("Garage");
    EXPECT_FALSE(FreeManager::Initialized());
    FreeManager* second = FreeManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(Ref<FreeManager>(second).Id(), first);
}

TEST_F(SingletonTest, ResourceInstanceComesFromItsTemplate) {
    // Three stages follow: no template under the path, a template without the component, and one
    // that has it.
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[ResourceManager] Wrong resources path: Prefabs/ResourceManager/ResourceManager!"));
    EXPECT_FALSE(log.Has(LogLevel::Error, "not registered"));

    Templates::Register("Prefabs/ResourceManager/ResourceManager", [](GameObject&) {});
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
    // The whole line, naming the copy that stays in the scene.
    EXPECT_EQ(log.Count(LogLevel::Error, "Component not found"), 1);
    EXPECT_EQ(log.Entries().back().text, "[ResourceManager] Component not found in object: ResourceManager(Clone)!");
    bool copyStays = false;
    // The lambda returns what it assigns. A true result has to end the walk, or the next object
    // would overwrite copyStays with false.
    Engine::detail::ForEachObject(true, [&](GameObject& o) { return copyStays = o.Name() == "ResourceManager(Clone)"; });
    EXPECT_TRUE(copyStays);
    EXPECT_EQ(FindObjectsOfType<ResourceManager>().size(), 0u);

    Templates::Register("Prefabs/ResourceManager/ResourceManager", [](GameObject& root) { root.AddComponent<ResourceManager>(); });
    ResourceManager* made = ResourceManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ResourceManager::Instance(), made);
    EXPECT_EQ(ResourceManager::awakes, 1);
}

TEST_F(SingletonTest, GlobalSingletonWithTwoActiveCopiesLogsAndCreatesNothing) {
    GameObject& a = GameObject::Create("A");
    UnregisteredController& first = a.AddComponent<UnregisteredController>();
    GameObject::Create("B").AddComponent<UnregisteredController>();
    // Counted before the lookup, so an object created by Instance() would show up in the active
    // scene or in the kept scene checked below.
    const std::size_t roots = Scenes::ActiveScene()->RootObjects().size();

    EXPECT_EQ(UnregisteredController::Instance(), &first);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
                        "scene might fix it."));
    EXPECT_EQ(Scenes::ActiveScene()->RootObjects().size(), roots);
    EXPECT_EQ(Scenes::KeptScene().RootCount(), 0);
}

TEST_F(SingletonTest, GlobalSingletonCreatesAKeptObjectNamedAfterItsFullName) {
    Scenes::Register("Race", [](Scene&) {});
    Scenes::Load("Race");
    RaceController* made = RaceController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "(singleton) SingletonTests.RaceController");
    // The load would destroy an object of the Race scene, so the same pointer afterwards shows
    // that it was kept.
    Scenes::Load("Race");
    EXPECT_EQ(RaceController::Instance(), made);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SingletonTest, DrivoraDuplicateInAdditiveSceneGoesAtEndOfFrame) {
    Scenes::Register("Main", [](Scene&) { GameObject::Create("Flow").AddComponent<SceneFlow>(); });
    Scenes::Register("Chapter01", [](Scene&) { GameObject::Create("Flow").AddComponent<SceneFlow>(); });
    Scenes::Load("Main");
    SceneFlow* first = SceneFlow::Instance();
    ASSERT_NE(first, nullptr);

    // An additive load leaves Main in place, so both copies exist until the frame ends; the one
    // that was there first stays.
    Scenes::Load("Chapter01", LoadMode::Additive);
    EXPECT_EQ(FindObjectsOfType<SceneFlow>().size(), 2u);
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<SceneFlow>().size(), 1u);
    EXPECT_EQ(SceneFlow::Instance(), first);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SingletonTest, DrivoraPersistenceDecidesKeepingAndClearing) {
    for (const bool persistent : {false, true}) {
        // Removes the previous round's objects and instance before the scenes are built anew.
        Loop::Reset();
        Scenes::Register("Boot", [persistent](Scene&) { GameObject::Create("Flow").AddComponent<SceneFlow>().IsPersistent = persistent; });
        Scenes::Register("Login", [](Scene&) {});
        Scenes::Load("Boot");
        ASSERT_NE(SceneFlow::Instance(), nullptr);
        Scenes::Load("Login");
        EXPECT_EQ(SceneFlow::Instance() != nullptr, persistent) << persistent;
    }
}

TEST_F(SingletonTest, DrivoraInstanceAwakeFindsAnActiveCopyWithoutLogging) {
    // InstanceAwake returns null without creating a copy or logging, which the empty log at the
    // end confirms.
    EXPECT_EQ(SceneFlow::InstanceAwake(), nullptr);
    GameObject& o = GameObject::Create("Flow");
    o.SetActive(false);
    SceneFlow& flow = o.AddComponent<SceneFlow>();
    EXPECT_EQ(SceneFlow::InstanceAwake(), nullptr);  // inactive copies are not found
    o.SetActive(true);
    EXPECT_EQ(SceneFlow::InstanceAwake(), &flow);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SingletonTest, PlainSingletonLivesFromFirstUseUntilDispose) {
    Tracker::initializes = 0;
    EXPECT_FALSE(Tracker::Initialized());
    Tracker& first = Tracker::Instance();
    EXPECT_TRUE(Tracker::Initialized());
    // The instance is published after Initialize, so Initialized() still answers false inside it.
    EXPECT_FALSE(Tracker::sawInstanceDuringInitialize);
    EXPECT_EQ(&Tracker::Instance(), &first);
    EXPECT_EQ(log.Count(LogLevel::Log, "[Singleton][Tracker] Initialized"), 1);

    first.Dispose();
    EXPECT_FALSE(Tracker::Initialized());
    EXPECT_EQ(first.disposals, 1);  // still there for whoever holds it
    EXPECT_EQ(first.name, "tracker");
    first.Dispose();  // no longer the instance: nothing happens
    EXPECT_EQ(first.disposals, 1);
    // The first object is still alive, so a different address proves a different object.
    // Initialize ran again for it, hence 2.
    EXPECT_NE(&Tracker::Instance(), &first);
    EXPECT_EQ(Tracker::initializes, 2);
    EXPECT_EQ(log.Count(LogLevel::Log, "[Singleton][Tracker] Initialized"), 2);
    // Leaves no instance behind, as this test itself starts by expecting none.
    Tracker::Instance().Dispose();
}

TEST_F(SingletonTest, DataAssetInstanceIsTheFirstLoadedAssetOfItsType) {
    EXPECT_EQ(CarConfigSO::Instance(), nullptr);
    {
        auto first = std::make_unique<CarConfigSO>();
        first->id = 1;
        CarConfigSO second;
        second.id = 2;
        // Order of loading decides: id 1 while first exists, id 2 once it is destroyed, null after
        // second leaves the scope. Instance() does not keep an asset alive.
        EXPECT_EQ(CarConfigSO::Instance()->id, 1);
        first.reset();
        EXPECT_EQ(CarConfigSO::Instance()->id, 2);
    }
    EXPECT_EQ(CarConfigSO::Instance(), nullptr);
}

// Made before any asset, so destroyed after every asset-side static: its assets unload at exit.
std::vector<std::unique_ptr<Vexor::Lib::DataAsset>> heldUntilExit;

TEST_F(SingletonTest, AnAssetHeldByAStaticMadeBeforeTheFirstAssetUnloadsSafelyAtExit) {
    // The expectation covers only the loading. The unloading happens when the vector is destroyed
    // after main, where a fault would show as a crash at exit.
    heldUntilExit.push_back(std::make_unique<Vexor::Lib::DataAsset>());
    EXPECT_TRUE(Vexor::Lib::DataAsset::IsLoaded(heldUntilExit.back().get()));
}

TEST_F(SingletonTest, DataAssetReferenceWakesItsLoadedAssetsInOrder) {
    std::string trace;
    ShopConfigSO a, b;
    a.trace = b.trace = &trace;
    a.tag = "a";
    b.tag = "b";
    auto gone = std::make_unique<ShopConfigSO>();
    GameObject& o = GameObject::Create("Assets");
    // Inactive, so that the list is filled before the reference wakes and goes through it.
    o.SetActive(false);
    o.AddComponent<Vexor::Lib::SingletonDataAssetReference>().dataAssets = {&b, gone.get(), &a};
    // The list still holds this address. The reference must compare it with the loaded assets
    // instead of calling through it.
    gone.reset();
    o.SetActive(true);
    // Wakes follow the list, b then a, while Instance() goes by loading order and gives a.
    EXPECT_EQ(trace, "ba");
    EXPECT_EQ(ShopConfigSO::Instance(), &a);
}
