/*
 * Passes a button's click through the callback installed by TabControl::Start to ChangeTab, which
 * swaps the reacting buttons and tells the listeners.
 */
#include "core/ui/TabControl.h"

namespace Vexor::Lib::UI {

void TabButton::SetActiveTab(bool isActive) {
    if (Engine::Button* b = btnTab.Get()) b->SetInteractable(isActive);
}

void TabButton::Start() {
    Engine::Button* b = btnTab.Get();
    if (!b) return;
    // The listener holds a reference, not a bare pointer, and checks it on each click.
    b->OnClick().AddListener([self = Engine::Ref<TabButton>(this)] {
        TabButton* tab = self.Get();
        if (tab && tab->onTabClicked) tab->onTabClicked(tab->tabIndex);
    });
}

void TabControl::Init() {
    for (const auto& tab : tabButtons)
        if (TabButton* t = tab.Get()) t->SetActiveTab(true);
}

void TabControl::ChangeTab(int index) {
    for (const auto& tab : tabButtons) {
        TabButton* t = tab.Get();
        if (!t) continue;
        // Testing the new index first keeps the button off when the current tab is selected again.
        if (t->TabIndex() == index)
            t->SetActiveTab(false);
        else if (t->TabIndex() == curTabIndex)
            t->SetActiveTab(true);
    }
    // Listeners run before the index is stored, so CurTabIndex() still returns the previous tab
    // there.
    onTabChanged.Invoke(curTabIndex, index);
    curTabIndex = index;
}

void TabControl::Start() {
    const Engine::Ref<TabControl> self(this);
    for (const auto& tab : tabButtons)
        if (TabButton* t = tab.Get())
            t->SetOnTabClicked([self](int index) {
                if (TabControl* control = self.Get()) control->OnTabButtonClicked(index);
            });
}

}  // namespace Vexor::Lib::UI
