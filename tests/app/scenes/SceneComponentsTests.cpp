/*
 * Covers three small components that change scenes on their own: a delayed move to a named scene,
 * a loading screen that shows its own scene while the target loads, and a loader that fades around
 * a load. Each test builds the component by hand, advances the frame loop and reads the list of
 * loaded scenes. Objects that must outlive a scene change are marked to be kept across loads
 * before the load begins.
 */
#include <gtest/gtest.h>

#include "app/scenes/LoadScene.h"
#include "app/scenes/SceneLoader.h"
#include "app/screens/LoadingScreen.h"
#include "tests/app/scenes/SceneFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Names = std::vector<std::string>;

using SceneComponentsTest = SceneTest;

TEST_F(SceneComponentsTest, TheLoadSceneComponentMovesOnAfterItsDelayUnlessItsNameIsBlank) {
    for (const char* name : {"Garage", "  "}) {
        // The builder runs when the scene is loaded, not here. Registering again in the second
        // pass gives "Splash" the blank name.
        Engine::Scenes::Register("Splash", [name](Engine::Scene&) {
            auto& next = Engine::GameObject::Create("Next").AddComponent<LoadScene>();
            next.SceneName = name;
            next.DelayTime = 0.5f;
        });
        Engine::Scenes::Load("Splash");
        Engine::Loop::AdvanceSeconds(0.5);
        // The delay has just run out but the load itself takes some more frames, so the first
        // scene is still the one loaded.
        EXPECT_EQ(LoadedScenes(), Names{"Splash"}) << name;
        Engine::Loop::Advance(10);
        EXPECT_EQ(LoadedScenes(), Names{std::string(name) == "Garage" ? "Garage" : "Splash"}) << name;
    }
}

TEST_F(SceneComponentsTest, TheLoadingScreenLoadsTheTargetBehindItsOwnSceneAndUnloadsIt) {
    // The store is closed, extended and opened again, so that the loading scene's new bundle is
    // part of the opened content.
    Engine::Content::Close();
    AddBundle("loading", std::string(500, 'l'));
    AddEntry("LoadingScene", "scene", "loading");
    Engine::Scenes::Register("LoadingScene", [](Engine::Scene&) {});
    OpenFolder(1000);
    auto& screen = Engine::GameObject::Create("LoadingScreen").AddComponent<Vexor::Drivora::LoadingScreen>();
    screen.IsPersistent = true;
    Engine::Scenes::KeepAcrossLoads(screen.GetGameObject());
    auto& slider = Engine::GameObject::Create("Bar").AddComponent<Engine::Slider>();
    // The bar sits on an object of its own and needs its own mark, or it would go with the boot
    // scene and leave the screen's reference empty.
    Engine::Scenes::KeepAcrossLoads(slider.GetGameObject());
    screen.sliderProgress = Engine::Ref<Engine::Slider>(slider);

    LogCapture log;
    bool done = false;
    Vexor::Drivora::LoadingScreen::LoadScene("Chapter01", [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(log.Has(LogLevel::Log, "aaa"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "name: LoadingScreen"));
    // The completion runs before the loading scene is gone; one more frame leaves the target
    // alone.
    Engine::Loop::Advance(1);
    EXPECT_EQ(LoadedScenes(), Names{"Chapter01"});
    EXPECT_GT(slider.Value(), 0.0f);
}

TEST_F(SceneComponentsTest, TheSceneLoaderFadesAroundTheLoadOrStraightOutWhenNothingLoads) {
    auto& loader = Engine::GameObject::Create("SceneLoader").AddComponent<Vexor::Drivora2::SceneLoader>();
    auto& fade = Engine::GameObject::Create("Fade").AddComponent<Engine::Image>();
    Engine::Scenes::KeepAcrossLoads(fade.GetGameObject());
    fade.SetAlpha(0.0f);
    Engine::GameObject& background = Engine::GameObject::Create("Background");
    Engine::Scenes::KeepAcrossLoads(background);
    background.SetActive(false);
    loader.fade = Engine::Ref<Engine::Image>(fade);
    loader.background = Engine::Ref<Engine::GameObject>(background);

    struct Case {
        int buildIndex;
        Names steps;
    };
    // Index 2 is the garage, so both actions run. Index 99 belongs to no scene: the "in" action is
    // skipped and the "out" action runs with the boot scene still loaded.
    for (const Case& c : {Case{2, {"in", "out Garage"}}, Case{99, {"out Boot"}}}) {
        Engine::Scenes::Load("Boot");
        Names steps;
        loader.LoadSceneAsyn(
            c.buildIndex, [&] { steps.push_back(background.ActiveSelf() ? "in" : "in without background"); },
            [&] { steps.push_back("out " + LoadedScenes().front()); });
        EXPECT_TRUE(loader.IsLoading());
        ASSERT_TRUE(RunUntil([&] { return !loader.IsLoading(); }));
        EXPECT_EQ(steps, c.steps) << c.buildIndex;
        // Both paths have to end with the screen clear, or a load that found nothing would leave
        // it covered.
        EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
        EXPECT_FALSE(background.ActiveSelf());
    }
}
