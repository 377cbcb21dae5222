#pragma once
// List views: a collector holds a list's items and how many views to show; each displayer
// shows one item. Derived lists make, fill and hide their views in Show.
#include <algorithm>
#include <memory>
#include <ranges>
#include <span>
#include <vector>

#include "engine/objects/Objects.h"

namespace Vexor::Lib::UI {

/// The model of a list of T. The setters return the collector so calls chain; it shows
/// nothing by itself: callers call Show() after setting the items and the capacity.
template <typename T>
class Collector : public Engine::Component {
public:
    /// The items, or null until set.
    std::shared_ptr<std::vector<T>> Items;
    /// How many item views the list shows.
    int Capacity = 0;

    /// How many item views exist.
    virtual int DisplayerCount() const = 0;
    /// Lays the items out.
    virtual void Show() = 0;

    /// Shares the caller's list: later changes to it are the collector's too.
    Collector& SetItems(std::shared_ptr<std::vector<T>> items) {
        Items = std::move(items);
        return *this;
    }
    /// Copies any other sequence (an array, a view).
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, T> Collector& SetItems(const R& items) {
        Items = std::make_shared<std::vector<T>>(std::ranges::begin(items), std::ranges::end(items));
        return *this;
    }
    Collector& SetCapacity(int capacity) {
        Capacity = capacity;
        return *this;
    }
    /// The item at `index`, or T's empty value without items or out of range.
    T GetItem(int index) const {
        if (!Items || index < 0 || index >= static_cast<int>(Items->size())) return T{};
        return (*Items)[static_cast<std::size_t>(index)];
    }
    /// The items in order; empty without items.
    std::span<const T> GetAllItem() const { return Items ? std::span<const T>(*Items) : std::span<const T>(); }
};

/// The view of one item of a list.
template <typename T>
class Displayer : public Engine::Component {
public:
    /// The item shown.
    T Model{};

    /// Stores the item; callers chain Show().
    Displayer& SetModel(T model) {
        Model = std::move(model);
        return *this;
    }
    /// Shows the item.
    virtual void Show() = 0;
};

/// The usual Show of a derived list: indexes 0 to Capacity - 1 get a view (a new copy of
/// `viewTemplate` under `container` when the index equals the count of views made), activated
/// and filled with the item; views from Capacity on are deactivated, not destroyed.
template <typename T, typename View>
void ShowViews(const Collector<T>& list, std::vector<Engine::Ref<View>>& views, const View& viewTemplate, Engine::GameObject& container) {
    std::erase_if(views, [](const Engine::Ref<View>& v) { return v.IsNone(); });
    for (int i = 0; i < list.Capacity; ++i) {
        if (i == static_cast<int>(views.size())) views.emplace_back(Engine::Instantiate(viewTemplate, &container));
        View& view = *views[static_cast<std::size_t>(i)];
        view.GetGameObject().SetActive(true);
        view.SetModel(list.GetItem(i)).Show();
    }
    for (std::size_t i = static_cast<std::size_t>(std::max(list.Capacity, 0)); i < views.size(); ++i)
        if (View* v = views[i].Get()) v->GetGameObject().SetActive(false);
}

}  // namespace Vexor::Lib::UI
