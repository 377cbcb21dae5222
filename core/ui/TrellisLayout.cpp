/*
 * Places items in staggered rows, cloning a row from the prefab whenever the running item count
 * reaches the start of one. TrellisLayout decides when a row begins and how wide it is;
 * TrellisHorizontal sizes itself and takes the items in.
 */
#include "core/ui/TrellisLayout.h"

namespace Vexor::Lib::UI {

void TrellisHorizontal::Awake() {
    // References assigned beforehand are kept; only empty ones are looked up.
    if (!horizontalLayout) horizontalLayout = Engine::Ref<Engine::HorizontalLayoutGroup>(GetComponent<Engine::HorizontalLayoutGroup>());
    if (!myRectTransform) myRectTransform = Engine::Ref<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
}

void TrellisHorizontal::Set(float w, float h, float spacing, bool hight) {
    isHight = hight;
    if (Engine::HorizontalLayoutGroup* layout = horizontalLayout.Get()) {
        layout->SetSpacing(spacing);
        layout->SetChildAlignment(Engine::TextAnchor::UpperLeft);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(true);
    }
    if (Engine::RectTransform* rect = myRectTransform.Get()) {
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, w);
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, h);
    }
}

void TrellisHorizontal::AddItem(Engine::RectTransform& item) {
    const Engine::Vector3 scale = item.GetGameObject().LocalScale();
    // Falls back to a lookup for a row whose reference has not been filled in.
    item.SetParent(myRectTransform.Get() ? myRectTransform.Get() : GetComponent<Engine::RectTransform>(), false);
    item.GetGameObject().SetLocalScale(scale);
}

void TrellisLayout::NewRow(bool isHight) {
    TrellisHorizontal* templ = trellisHorizontalPrefab.Get();
    if (!templ) return;
    TrellisHorizontal& row = Engine::Instantiate(*templ, &GetGameObject());
    row.GetGameObject().SetActive(true);
    // With 3 items of width 100 and a spacing of 10, a long row is 320 wide and a short one 210.
    row.Set(isHight ? HightWidth() : LowWidth(), sizeItem.y, spacingX, isHight);
    currentTrellisHorizontal = Engine::Ref<TrellisHorizontal>(row);
}

void TrellisLayout::AddItem(Engine::RectTransform& item) {
    // Stored before counting, so the first item has position 1.
    items.emplace_back(item);
    const int n = numberHigh;
    // With numberHigh 3 the period is 5: item 1 opens a long row, item 4 a short one, item 5 (k =
    // 0) joins it, and item 6 opens the next long row.
    const int period = 2 * n - 1;
    // With one item a long row (no short rows) every item starts a row of its own.
    const int k = period > 1 ? static_cast<int>(items.size()) % period : 1;
    if (k == 1)
        NewRow(true);
    else if (k == n + 1)
        NewRow(false);
    // Without a row the item is still counted but keeps its parent.
    if (TrellisHorizontal* row = currentTrellisHorizontal.Get()) row->AddItem(item);
}

}  // namespace Vexor::Lib::UI
