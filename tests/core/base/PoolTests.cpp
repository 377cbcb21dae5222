/*
 * Covers two independent pools. PoolManager works from a template object: Spawn takes a waiting
 * copy or makes one, Recycle puts it back under the manager or destroys it when it is not tracked.
 * Pool works from string keys and hands out a fixed ring of copies in turn. The fixture supplies
 * an inactive template, a Spawn helper with a fixed placement and a log capture; Frames(1) is
 * needed where an object is destroyed at the end of the frame.
 */
#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "core/base/PoolManager.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;
using Vexor::Lib::ExtensionPool;
using Vexor::Lib::IPool;
using Vexor::Lib::Pool;
using Vexor::Lib::Poolable;
using Vexor::Lib::PoolManager;

namespace {

struct Spark : Poolable {
    // Static because the hooks run on copies the manager makes; the fixture clears it so that one
    // test's entries do not reach the next.
    static inline std::vector<std::string> trace;
    void OnSpawnCallback() override { trace.push_back("spawn"); }
    void OnRecycleCallback() override { trace.push_back("recycle"); }
};

struct Announced : Component, IPool {
    int spawns = 0;
    void OnPoolSpawn() override { ++spawns; }
};

class PoolTest : public EngineTest {
protected:
    PoolTest() {
        Spark::trace.clear();
        prefab = &GameObject::Create("Coin");
        prefab->SetActive(false);
    }
    PoolManager& Manager() { return *PoolManager::Instance(); }
    GameObject* Spawn(GameObject* t, bool createPoolIfNeed = true) {
        return Manager().Spawn(t, nullptr, Vector3(1, 2, 3), Vector3(2, 2, 2), Quaternion::identity, createPoolIfNeed);
    }
    GameObject* prefab = nullptr;
    LogCapture log;
};

}  // namespace

TEST_F(PoolTest, RegisteringAgainNeverAddsPastTheSizeAsked) {
    Manager().RegisterPool(prefab, 5);
    Manager().RegisterPool(prefab, 5);
    EXPECT_EQ(Manager().PooledCount(*prefab), 5);
    Manager().RegisterPool(prefab, 3);
    // The size is a target, not an increment: 5, 5 and 3 leave 5 waiting, not 13.
    EXPECT_EQ(Manager().PooledCount(*prefab), 5);
    EXPECT_EQ(Manager().GetGameObject().ChildCount(), 5);
    Manager().RegisterPool(nullptr, 3);
}

TEST_F(PoolTest, SpawnedCopyIsReusedAfterRecycling) {
    // Size 0 creates the list without copies, so the first spawn has to build one.
    Manager().RegisterPool(prefab, 0);
    GameObject* first = Spawn(prefab);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(first->LocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(Manager().HasSpawned(*first));

    Manager().Recycle(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), &Manager().GetGameObject());
    EXPECT_EQ(Manager().PooledCount(*prefab), 1);
    EXPECT_EQ(Spawn(prefab), first);
    // Only waiting copies are counted: recycling gave 1, handing the copy out again gives 0.
    EXPECT_EQ(Manager().PooledCount(*prefab), 0);
}

TEST_F(PoolTest, WaitingCopyDestroyedElsewhereIsSkipped) {
    Manager().RegisterPool(prefab, 2);
    const std::vector<GameObject*> waiting = {&Manager().GetGameObject().Child(0), &Manager().GetGameObject().Child(1)};
    DestroyNow(*waiting[0]);
    EXPECT_EQ(Spawn(prefab), waiting[1]);
    // With one copy destroyed and the other handed out, nothing waits any more and a new one is
    // made.
    GameObject* fresh = Spawn(prefab);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Manager().HasSpawned(*fresh));
}

TEST_F(PoolTest, UntrackedObjectsAreDestroyedOnRecycle) {
    GameObject& stranger = GameObject::Create("Stranger");
    // A Ref can be asked whether its object is gone; a raw reference would dangle after the frame
    // below.
    const Ref<GameObject> strangerRef(stranger);
    Manager().Recycle(stranger);
    EXPECT_TRUE(log.Has(LogLevel::Log, "[PoolManager] Destroy 'Stranger' cause of it never register with pooled."));

    // A template without a list, not asked to pool and without hooks, gives an untracked copy.
    const Ref<GameObject> loose(Spawn(prefab, false));
    ASSERT_FALSE(loose.IsNone());
    EXPECT_FALSE(Manager().HasPooled(*prefab));
    Manager().Recycle(*loose);
    Frames(1);
    EXPECT_TRUE(strangerRef.IsNone());
    EXPECT_TRUE(loose.IsNone());
}

TEST_F(PoolTest, PoolableHooksRunOnSpawnAndRecycle) {
    GameObject& sparkPrefab = GameObject::Create("Spark");
    sparkPrefab.SetActive(false);
    Spark& hook = sparkPrefab.AddComponent<Spark>();
    Spark* copy = Manager().Spawn(&hook, nullptr, Vector3::zero, Vector3::one, Quaternion::identity, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Manager().HasPooled(sparkPrefab));  // the hooks make it pooled even when not asked
    Manager().Recycle(*copy);
    EXPECT_EQ(Spark::trace, (std::vector<std::string>{"spawn", "recycle"}));
    EXPECT_TRUE(Manager().IsRegistered(&copy->GetGameObject()));
}

TEST_F(PoolTest, MissingTemplatesAreRefusedWithTheirErrors) {
    EXPECT_EQ(Spawn(nullptr), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[PoolManager] Cannot spawn a null prefab!"));
    // T cannot be deduced from nullptr, so the component form is named explicitly; it logs a
    // different message from the object form.
    EXPECT_EQ(Manager().Spawn<Spark>(nullptr, nullptr, Vector3::zero, Vector3::one, Quaternion::identity), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[PoolManager] Cannot spawn a null object. Return value=null"));
    EXPECT_FALSE(Manager().IsRegistered(nullptr));
    EXPECT_TRUE(log.Has(LogLevel::Error, "[PoolManager] Cannot check 'IsPoolable' with null game object."));
}

TEST_F(PoolTest, RecycleAllThenDestroyPooledEmptiesButKeepsTheTemplate) {
    Manager().RegisterPool(prefab, 0);
    const Ref<GameObject> a(Spawn(prefab)), b(Spawn(prefab));
    // Both copies are still out at this point, so unregistering has to reach spawned copies as
    // well as waiting ones. The template keeps its entry with a count of 0.
    Manager().UnRegisterPool(*prefab);
    Frames(1);
    EXPECT_TRUE(a.IsNone());
    EXPECT_TRUE(b.IsNone());
    EXPECT_TRUE(Manager().HasPooled(*prefab));
    EXPECT_EQ(Manager().PooledCount(*prefab), 0);
}

TEST_F(PoolTest, ManagerAndItsWaitingCopiesSurviveSceneLoads) {
    Scenes::Register("Garage", [](Scene&) {});
    Scenes::Load("Garage");
    Manager().RegisterPool(prefab, 1);
    PoolManager* manager = &Manager();
    Scenes::Load("Garage");
    EXPECT_EQ(PoolManager::Instance(), manager);
    EXPECT_EQ(Manager().GetGameObject().ChildCount(), 1);
}

TEST_F(PoolTest, KeyedPoolHandsOutItsRingInTurn) {
    GameObject& holder = GameObject::Create("Pools");
    holder.SetActive(false);
    Pool::PoolSlot slot;
    slot.Object = Ref<GameObject>(prefab);
    // No key is set by hand here; this call takes it from the object's name, which is why "Coin"
    // works below.
    slot.OnObjectChange();
    slot.Amount = 2;
    holder.AddComponent<Pool>(std::vector<Pool::PoolSlot>{slot});
    holder.SetActive(true);
    ASSERT_NE(Pool::Ins(), nullptr);

    std::vector<GameObject*> handed;
    // With two copies the four calls give copies 0, 1, 0, 1. Nothing is recycled in between, so
    // the third call moves a copy that is still in use.
    for (int i = 0; i < 4; ++i) handed.push_back(Pool::Ins()->Instantiate("Coin", Vector3(float(i), 0, 0), Quaternion::identity, false));
    ASSERT_NE(handed[0], nullptr);
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_EQ(handed[2], handed[0]);
    EXPECT_EQ(handed[3], handed[1]);
    EXPECT_TRUE(handed[3]->ActiveSelf());
    EXPECT_EQ(handed[3]->Position(), Vector3(3, 0, 0));

    EXPECT_EQ(Pool::Ins()->Instantiate("Spark fly collider Car", Vector3::zero, Quaternion::identity, true), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Pool ko co Key: Spark fly collider Car"));
}

TEST_F(PoolTest, KeyedPoolTellsItsCopiesWhenAsked) {
    // Added to the template before the ring is built, so that the copies carry it.
    prefab->AddComponent<Announced>();
    Pool::PoolSlot slot{"Spark", Ref<GameObject>(prefab), 1, {}};
    GameObject& holder = GameObject::Create("Pools");
    holder.SetActive(false);
    holder.AddComponent<Pool>(std::vector<Pool::PoolSlot>{slot});
    holder.SetActive(true);
    GameObject* copy = Pool::Ins()->Instantiate("Spark", Vector3::zero, Quaternion::identity, false);
    EXPECT_EQ(copy->GetComponent<Announced>()->spawns, 0);
    // The ring holds one copy, so this returns the same object and its counter goes from 0 to 1;
    // with false the hook was not called.
    Pool::Ins()->Instantiate("Spark", Vector3::zero, Quaternion::identity, true);
    EXPECT_EQ(copy->GetComponent<Announced>()->spawns, 1);
    ExtensionPool::CallSpawnPool(*copy);
    EXPECT_EQ(copy->GetComponent<Announced>()->spawns, 2);
}

TEST_F(PoolTest, SecondKeyedPoolRemovesItselfAtTheEndOfTheFrame) {
    Pool& first = GameObject::Create("A").AddComponent<Pool>();
    const Ref<GameObject> second(GameObject::Create("B"));
    second->AddComponent<Pool>();
    EXPECT_FALSE(second.IsNone());
    // Destruction is deferred: the second holder exists until the frame ends, and Ins() stays with
    // the first.
    Frames(1);
    EXPECT_TRUE(second.IsNone());
    EXPECT_EQ(Pool::Ins(), &first);
}
