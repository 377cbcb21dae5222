/*
 * Checks the static registry that maps numeric ids to screens and remembers the top and the
 * previous one. Small screen classes supply the ids; tests register them directly or let Init
 * collect them from the scene, then show and hide them by id. The registry outlives a single test,
 * so the fixture empties it on both sides.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/ui/GUIManager.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Utilities::GUIControl;
using Vexor::Utilities::GUIManager;

namespace {
// Its id is the number 29 used in the tests below, and the counter shows how often Init reached
// the screen.
class PauseScreen : public GUIControl {
public:
    int inits = 0;
    int GuiID() const override { return ToInt(GUIID::Pause); }
    void Init() override { ++inits; }
};
// Inherits the id of its base, which gives two different classes competing for entry 29.
class OtherPauseScreen : public PauseScreen {};
class ResultScreen : public GUIControl {
public:
    // Lets a test decide, per instance, whether hiding everything skips this screen.
    bool spared = false;
    int GuiID() const override { return ToInt(GUIID::EndGame); }
    bool NeverHide() const override { return spared; }
};

class GUIManagerTest : public UiTest {
protected:
    GUIManagerTest() { GUIManager::CleanGUIManager(); }
    ~GUIManagerTest() override { GUIManager::CleanGUIManager(); }
    // Only creates the screen on an object of its own; registering it is left to the test.
    template <typename T>
    static T& Screen(const std::string& name) {
        return Engine::GameObject::Create(name).AddComponent<T>();
    }
};
}  // namespace

TEST_F(GUIManagerTest, InitRegistersTheScreensOfTheSceneInactiveOnesIncludedAndInitsEachOnce) {
    auto& pause = Screen<PauseScreen>("Pause");
    auto& result = Screen<ResultScreen>("Result");
    result.GetGameObject().SetActive(false);
    GUIManager::Init();
    EXPECT_TRUE(GUIManager::IsContainsKey(29));
    EXPECT_TRUE(GUIManager::IsContainsKey(16));
    EXPECT_EQ(pause.inits, 1);
    EXPECT_EQ(GUIManager::GetGUI<ResultScreen>(16), &result);
    // Entry 16 exists but holds another class, so the typed lookup gives null instead of a wrongly
    // typed pointer.
    EXPECT_EQ(GUIManager::GetGUI<PauseScreen>(16), nullptr);
}

TEST_F(GUIManagerTest, TheFirstRegistrationOfAnIdWinsAndDestroyingTheSecondRemovesTheEntry) {
    auto& first = Screen<PauseScreen>("First");
    auto& second = Screen<OtherPauseScreen>("Second");
    GUIManager::Register(&first);
    GUIManager::Register(&second);
    GUIManager::Register(nullptr);
    EXPECT_EQ(GUIManager::GetGUI(29), &first);
    // Removal goes by id, not by instance: the second screen was never the registered one, yet its
    // destruction drops entry 29.
    Engine::DestroyNow(second.GetGameObject());
    EXPECT_FALSE(GUIManager::IsContainsKey(29));
}

TEST_F(GUIManagerTest, ShowAndHideByIdTrackTheTopAndThePreviousScreen) {
    auto& pause = Screen<PauseScreen>("Pause");
    pause.GetGameObject().SetActive(false);
    GUIManager::Register(&pause);
    EXPECT_EQ(GUIManager::ShowGUI<PauseScreen>(29), &pause);
    EXPECT_TRUE(GUIManager::IsGUIActive(29));
    EXPECT_EQ(GUIManager::TopGUI(), &pause);
    // Hiding through the screen itself must also update the manager, which then reports it as
    // previous.
    pause.Hide();
    EXPECT_FALSE(pause.GetGameObject().ActiveSelf());
    EXPECT_EQ(GUIManager::PreviousGUI(), &pause);
}

TEST_F(GUIManagerTest, HidingAnInactiveScreenKeepsThePreviousScreen) {
    auto& pause = Screen<PauseScreen>("Pause");
    auto& result = Screen<ResultScreen>("Result");
    GUIManager::Register(&pause);
    GUIManager::Register(&result);
    // This hide acts on an active screen and makes it the previous one; the two later calls meet
    // inactive screens and must not replace it.
    GUIManager::HideGUI(16);
    EXPECT_EQ(GUIManager::PreviousGUI(), &result);
    GUIManager::HideGUI(16);  // now inactive: nothing happens
    pause.GetGameObject().SetActive(false);
    GUIManager::HideGUI(29);
    EXPECT_EQ(GUIManager::PreviousGUI(), &result);
}

TEST_F(GUIManagerTest, UnregisteredIdsAreLoggedAndChangeNothing) {
    LogCapture log;
    GUIManager::ShowGUI(30);
    GUIManager::HideGUI(30);
    // One error comes from the show and one from the hide.
    EXPECT_EQ(log.Count(LogLevel::Error, "GUI 30 doesn't registered"), 2);
    EXPECT_EQ(GUIManager::TopGUI(), nullptr);
    EXPECT_FALSE(GUIManager::IsGUIActive(30));
    EXPECT_TRUE(log.Has(LogLevel::Error, "SettingInGameis not available"));
    EXPECT_EQ(GUIManager::GetGUI(30), nullptr);
}

TEST_F(GUIManagerTest, HideAllSparesScreensThatNeverHide) {
    auto& pause = Screen<PauseScreen>("Pause");
    auto& result = Screen<ResultScreen>("Result");
    result.spared = true;
    GUIManager::Register(&pause);
    GUIManager::Register(&result);
    EXPECT_TRUE(GUIManager::HaveGUIActiveAtScene());
    GUIManager::HideAllGUI();
    EXPECT_FALSE(pause.GetGameObject().ActiveSelf());
    EXPECT_TRUE(result.GetGameObject().ActiveSelf());
    // Unlike hiding by id, hiding everything records no previous screen.
    EXPECT_EQ(GUIManager::PreviousGUI(), nullptr);
}

TEST_F(GUIManagerTest, AButtonGivenAFunctionTwiceRunsOnlyTheSecond) {
    auto& button = MakeWidget<Engine::Button>(MakeCanvas().GetGameObject(), "B");
    int first = 0, second = 0;
    GUIControl::AddFunctionForButton(button, [&] { ++first; });
    // Setting a function replaces the earlier one, so setting up a button again cannot make one
    // press act twice.
    GUIControl::AddFunctionForButton(button, [&] { ++second; });
    button.Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
