/*
 * Loads, swaps and unloads small registered scenes and checks which objects, scenes and listener
 * calls remain. SetUp registers the Menu and Race builders before each test, and a builder runs
 * when its scene is loaded, so a load makes new objects. Ref handles taken before a load or unload
 * tell afterwards what was destroyed, as they turn false. Asynchronous loads move on as Frames
 * runs the engine, so those tests set the activation flag between runs of frames.
 */
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {
struct Marker : Component {};

void RegisterScenes() {
    Scenes::Register("Menu", [](Scene&) {
        GameObject::Create("Keeper").AddComponent<Marker>();
        GameObject::Create("Local");
    });
    Scenes::Register("Race", [](Scene&) { GameObject::Create("Track"); });
}
}  // namespace

class SceneTest : public EngineTest {
protected:
    void SetUp() override { RegisterScenes(); }
};

TEST_F(SceneTest, KeptObjectSurvivesASingleLoadWhileOthersGo) {
    Scene* menu = Scenes::Load("Menu");
    ASSERT_NE(menu, nullptr);
    // Roots stand in the order the builder made them, Keeper at 0 and Local at 1. The handles are
    // taken here because the Race load destroys the menu scene, after which its raw pointer must
    // not be used.
    GameObject* keeper = menu->RootObjects()[0];
    Ref<GameObject> kept(keeper), local(menu->RootObjects()[1]);
    Ref<Scene> menuRef(menu);
    Scenes::KeepAcrossLoads(*keeper);
    EXPECT_TRUE(keeper->GetScene().IsKeptScene());
    Scenes::Load("Race");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(local);
    EXPECT_FALSE(menuRef);
    EXPECT_EQ(Scenes::ActiveScene()->Name(), "Race");
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsOthersAndUnloadRemovesOne) {
    Scenes::Load("Menu");
    Scene* race = Scenes::Load("Race", LoadMode::Additive);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(Scenes::Loaded().size(), 2u);
    EXPECT_EQ(Scenes::ActiveScene()->Name(), "Menu");
    EXPECT_TRUE(Scenes::SetActiveScene(*race));
    GameObject& o = GameObject::Create("New");
    EXPECT_EQ(&o.GetScene(), race);
    Ref<GameObject> ref(o);
    EXPECT_TRUE(Scenes::Unload(*race));
    EXPECT_FALSE(ref);
    EXPECT_EQ(Scenes::ActiveScene()->Name(), "Menu");
    LogCapture log;
    EXPECT_FALSE(Scenes::Unload(*Scenes::ActiveScene()));  // the last one stays
    EXPECT_EQ(Scenes::Load("Nowhere"), nullptr);
    // One error from refusing to unload the last scene, one from the unregistered name.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    Scenes::Load("Menu");
    auto op = Scenes::LoadAsync("Race");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](AsyncLoad&) { completed = true; });
    Frames(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Scenes::ActiveScene()->Name(), "Menu");
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    ASSERT_NE(op->LoadedScene(), nullptr);
    EXPECT_EQ(Scenes::ActiveScene()->Name(), "Race");
}

TEST_F(SceneTest, AHeldLoadHoldsTheLoadsBehindIt) {
    Scenes::Load("Menu");
    auto first = Scenes::LoadAsync("Race", LoadMode::Additive);
    first->SetAllowSceneActivation(false);
    auto second = Scenes::LoadAsync("Menu", LoadMode::Additive);
    Frames(10);
    EXPECT_FALSE(second->IsDone());
    first->SetAllowSceneActivation(true);
    // One frame was enough for a single load in the test above; two let the second load finish
    // behind the first. Menu then counts twice among the three loaded scenes.
    Frames(2);
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(Scenes::Loaded().size(), 3u);
}

TEST_F(SceneTest, EnteredHookRunsAfterObjectsWoke) {
    struct Waker : Component {
        bool woke = false;
        void Awake() override { woke = true; }
    };
    Scenes::Register("Hooked", [](Scene&) { GameObject::Create("A").AddComponent<Waker>(); });
    bool sawAwake = false;
    std::string name;
    Scenes::AddLoadedListener([&](Scene& s, LoadMode) {
        name = s.Name();
        sawAwake = FindObjectOfType<Waker>()->woke;
    });
    Scenes::Load("Hooked");
    EXPECT_EQ(name, "Hooked");
    EXPECT_TRUE(sawAwake);
}

TEST_F(SceneTest, EnteredHookThatLoadsAnotherSceneStopsTheHooksOfTheSceneItUnloaded) {
    std::vector<std::string> entered;
    // Loading Race from Menu's hook runs both listeners for Race before the outer round goes on.
    // By then Menu is unloaded, so the later listener is not called for it and entered holds Race
    // alone.
    Scenes::AddLoadedListener([](Scene& s, LoadMode) {
        if (s.Name() == "Menu") Scenes::Load("Race");
    });
    const SignalKey later = Scenes::AddLoadedListener([&](Scene& s, LoadMode) { entered.push_back(s.Name()); });
    Scenes::Load("Menu");
    EXPECT_EQ(entered, (std::vector<std::string>{"Race"}));
    Scenes::RemoveLoadedListener(later);
    Scenes::Load("Menu");
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(SceneTest, LoadingSingleFromAComponentUpdateIsSafe) {
    struct Switcher : Component {
        // The load is asked for while the component it will destroy is still inside its own
        // Update.
        void Update() override { Scenes::Load("Race"); }
    };
    Scenes::Register("Switch", [](Scene&) { GameObject::Create("S").AddComponent<Switcher>(); });
    Scenes::Load("Switch");
    Frames(2);
    EXPECT_EQ(Scenes::ActiveScene()->Name(), "Race");
}
