#pragma once
// Tab strips: one tab button per tab; a selected tab shows by its button not reacting.
#include <functional>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"

namespace Vexor::Lib::UI {

/// One tab's button; a click reports the tab's index.
class TabButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> btnTab;
    int tabIndex = 0;

    int TabIndex() const { return tabIndex; }
    /// Replaces the click callback.
    void SetOnTabClicked(std::function<void(int)> callback) { onTabClicked = std::move(callback); }
    /// Makes the button react (true) or not (false).
    virtual void SetActiveTab(bool isActive);

    void Start() override;

private:
    std::function<void(int)> onTabClicked;
};

/// Switches between tabs; listeners hear (previous index, new index) on every change.
class TabControl : public Engine::Component {
public:
    std::vector<Engine::Ref<TabButton>> tabButtons;

    int CurTabIndex() const { return curTabIndex; }
    /// Makes every tab button react.
    virtual void Init();
    void SelectTab(int index) { ChangeTab(index); }
    void ForceSelectTab(int index) { ChangeTab(index); }
    void AddOnTabChanged(std::function<void(int, int)> callback) { onTabChanged.AddListener(std::move(callback)); }
    /// A tab button was clicked.
    virtual void OnTabButtonClicked(int index) { ChangeTab(index); }
    /// Selects the tab of `index` (by the buttons' indexes), tells the listeners, then stores it.
    virtual void ChangeTab(int index);

    void Start() override;

private:
    Engine::Event<int, int> onTabChanged;
    int curTabIndex = 0;
};

}  // namespace Vexor::Lib::UI
