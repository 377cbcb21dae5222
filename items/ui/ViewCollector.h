#pragma once
// A list made of copies of one authored row template under a container.
#include <vector>

#include "core/ui/Collector.h"

namespace Vexor::Drivora2 {

/// A collector of T whose rows are copies of `viewTemplate` (a View) under `content`.
template <typename T, typename View>
class ViewCollector : public Vexor::Lib::UI::Collector<T> {
public:
    Engine::Ref<View> viewTemplate;           // the authored row, kept inactive
    Engine::Ref<Engine::GameObject> content;  // where rows are placed
    std::vector<Engine::Ref<View>> views;     // the rows made so far

    int DisplayerCount() const override { return static_cast<int>(views.size()); }
    /// Rows 0 to Capacity - 1 shown with their items, the rest deactivated; nothing without a
    /// template or a container.
    void Show() override {
        if (viewTemplate && content) Vexor::Lib::UI::ShowViews(*this, views, *viewTemplate, *content);
    }
    /// Row `index`, or nullptr.
    View* GetView(int index) const {
        return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(index)].Get() : nullptr;
    }
};

}  // namespace Vexor::Drivora2
