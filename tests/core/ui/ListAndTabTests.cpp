/*
 * Checks a list that displays its items through reusable cell views, and a tab control that
 * follows which button is selected. The list tests feed items in, set a capacity and call Show,
 * then inspect the cells. The tab tests build a control with three buttons and compare each
 * button's interactable state and the recorded changes with the selected index.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/Collector.h"
#include "core/ui/TabControl.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vexor::Lib::UI;

namespace {
// Copies its item when shown, so a test can tell which item reached which cell.
class NameCell : public Displayer<std::string> {
public:
    std::string shown;
    void Show() override { shown = Model; }
};

// Keeps the cells it has made between calls to Show. The count covers all of them, hidden ones
// included.
class NameList : public Collector<std::string> {
public:
    Engine::Ref<NameCell> cellTemplate;
    Engine::Ref<Engine::GameObject> content;
    std::vector<Engine::Ref<NameCell>> cells;
    int DisplayerCount() const override { return static_cast<int>(cells.size()); }
    void Show() override { ShowViews(*this, cells, *cellTemplate, *content); }
};

using ListTest = UiTest;
}  // namespace

TEST_F(ListTest, ItemsOutOfRangeOrUnsetReadAsTheEmptyValue) {
    auto& list = Engine::GameObject::Create("L").AddComponent<NameList>();
    // Reading before any items are set must give the empty value rather than fail.
    EXPECT_EQ(list.GetItem(0), "");
    EXPECT_TRUE(list.GetAllItem().empty());
    list.SetItems(std::array<std::string, 2>{"a", "b"});
    EXPECT_EQ(list.GetItem(-1), "");
    EXPECT_EQ(list.GetItem(2), "");
    EXPECT_EQ(list.GetItem(1), "b");
}

TEST_F(ListTest, ASharedListFollowsTheCallerAndOtherSequencesAreCopied) {
    auto& list = Engine::GameObject::Create("L").AddComponent<NameList>();
    auto shared = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x"});
    // A shared pointer is kept as it is, so the later push is visible through the list. The plain
    // vector further down is copied, and the list still has one item after its source grows.
    list.SetItems(shared);
    shared->push_back("y");
    EXPECT_EQ(list.GetItem(1), "y");
    std::vector<std::string> copied{"p"};
    list.SetItems(copied);
    copied.push_back("q");
    EXPECT_EQ(list.GetAllItem().size(), 1u);
}

TEST_F(ListTest, ShowMakesViewsUpToTheCapacityAndHidesTheRest) {
    auto& list = Engine::GameObject::Create("L").AddComponent<NameList>();
    Engine::GameObject& templ = Engine::GameObject::Create("Cell");
    // The template stays inactive so that it is not displayed itself; the cells made from it are
    // active when shown.
    templ.SetActive(false);
    list.cellTemplate = Engine::Ref<NameCell>(templ.AddComponent<NameCell>());
    list.content = Engine::Ref<Engine::GameObject>(list.GetGameObject().CreateChild("Content"));
    list.SetItems(std::vector<std::string>{"a", "b", "c"}).SetCapacity(3).Show();
    ASSERT_EQ(list.DisplayerCount(), 3);
    EXPECT_EQ(list.cells[2]->shown, "c");
    // With room for two, the third cell is switched off but not destroyed, so the count remains 3.
    list.SetCapacity(2).Show();
    EXPECT_EQ(list.DisplayerCount(), 3);
    EXPECT_FALSE(list.cells[2]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(list.cells[1]->GetGameObject().ActiveSelf());
}

namespace {
class TabTest : public UiTest {
protected:
    TabTest() {
        Engine::GameObject& canvas = MakeCanvas().GetGameObject();
        control = &canvas.AddComponent<TabControl>();
        for (int i = 0; i < 3; ++i) {
            auto& button = MakeWidget<Engine::Button>(canvas, "Tab" + std::to_string(i), {-200.0f + 200.0f * i, 0.0f});
            auto& tab = button.GetGameObject().AddComponent<TabButton>();
            tab.btnTab = Engine::Ref<Engine::Button>(button);
            tab.tabIndex = i;
            control->tabButtons.emplace_back(tab);
        }
        control->AddOnTabChanged([this](int from, int to) { changes.push_back({from, to}); });
        // Runs one frame so that the new components have started before a test clicks a button.
        Frames(1);
    }
    // The argument is the position in the button list, not the tab index; the two differ once a
    // test changes an index.
    Engine::Button& Button(int i) { return *control->tabButtons[i]->btnTab; }
    TabControl* control = nullptr;
    std::vector<std::pair<int, int>> changes;
};
}  // namespace

TEST_F(TabTest, ATabChangeCallsTheListenersWithTheOldAndNewIndex) {
    control->Init();
    Engine::EventSystem::Click(Button(2).GetGameObject());
    // Selection starts at index 0, so the click on the third button is reported as 0 to 2.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(control->CurTabIndex(), 2);
    // The selected button stops being interactable, and the one selected before it is released.
    EXPECT_FALSE(Button(2).Interactable());
    EXPECT_TRUE(Button(0).Interactable());
    control->SelectTab(1);
    EXPECT_FALSE(Button(1).Interactable());
    EXPECT_TRUE(Button(2).Interactable());
    control->ForceSelectTab(1);
    // Forcing a selection notifies the listeners even though the index does not change, hence the
    // pair 1, 1.
    EXPECT_EQ(changes.back(), (std::pair<int, int>{1, 1}));
    EXPECT_FALSE(Button(1).Interactable());
}

TEST_F(TabTest, ButtonsSharingAnIndexAreSelectedTogether) {
    // The buttons at positions 1 and 2 now share index 2, so one change must mark both as
    // selected.
    control->tabButtons[1]->tabIndex = 2;
    control->ChangeTab(2);
    EXPECT_FALSE(Button(1).Interactable());
    EXPECT_FALSE(Button(2).Interactable());
    // Starting again moves the selection off index 2, which frees the button at position 1.
    control->Init();
    EXPECT_TRUE(Button(1).Interactable());
}
