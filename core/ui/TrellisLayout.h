#pragma once
// A staggered grid: rows of n and n - 1 items alternate.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Lib::UI {

/// One row of a staggered grid.
class TrellisHorizontal : public Engine::Component {
public:
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayout;
    Engine::Ref<Engine::RectTransform> myRectTransform;

    /// A long row (n items) or a short one (n - 1).
    bool IsHight() const { return isHight; }
    /// Sizes the row and sets its layout: spacing, upper-left alignment, children stretched in height only.
    void Set(float w, float h, float spacing, bool isHight);
    /// Moves the item into the row, keeping its local scale.
    void AddItem(Engine::RectTransform& item);

    void Awake() override;

private:
    bool isHight = false;
};

/// Puts added items into alternating long and short rows made from `trellisHorizontalPrefab`.
class TrellisLayout : public Engine::Component {
public:
    /// Items in a long row.
    int numberHigh = 3;
    /// Gap between items.
    float spacingX = 0.0f;
    /// Item width and height.
    Engine::Vector2 sizeItem{100.0f, 100.0f};
    Engine::Ref<TrellisHorizontal> trellisHorizontalPrefab;

    float HightWidth() const { return numberHigh * sizeItem.x + (numberHigh - 1) * spacingX; }
    float LowWidth() const { return (numberHigh - 1) * sizeItem.x + (numberHigh - 2) * spacingX; }
    float HightHeigth() const { return sizeItem.y; }
    float LowHeigth() const { return sizeItem.y; }

    /// Adds the item to the current row, starting a new long or short row when it is due.
    void AddItem(Engine::RectTransform& item);
    const std::vector<Engine::Ref<Engine::RectTransform>>& Items() const { return items; }
    TrellisHorizontal* CurrentRow() const { return currentTrellisHorizontal.Get(); }

private:
    void NewRow(bool isHight);

    std::vector<Engine::Ref<Engine::RectTransform>> items;
    Engine::Ref<TrellisHorizontal> currentTrellisHorizontal;
};

}  // namespace Vexor::Lib::UI
