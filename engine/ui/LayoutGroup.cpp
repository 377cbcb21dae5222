#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/UiRuntime.h"

namespace Engine {

// ---- LayoutGroup

void LayoutGroup::Awake() { GetGameObject().GetOrAddComponent<RectTransform>(); }

void LayoutGroup::OnEnable() {
    detail::Ui().groups.Add(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    detail::Ui().groups.Remove(*this);
    SetDirty();
}

RectTransform& LayoutGroup::OwnRect() const { return GetGameObject().GetOrAddComponent<RectTransform>(); }

void LayoutGroup::SetPadding(const RectOffset& value) {
    padding = value;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    childAlignment = value;
    SetDirty();
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    const GameObject& object = GetGameObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->IgnoreLayout()) continue;
        out.push_back(rect);
    }
    return out;
}

void LayoutGroup::SetDirty() {
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::CheckChildren() {
    std::vector<ObjectId> ids;
    for (RectTransform* r : RectChildren()) ids.push_back(r->GetGameObject().Id());
    if (ids == lastChildren) return;
    lastChildren = std::move(ids);
    SetDirty();
}

std::vector<LayoutGroup*> LayoutGroup::AllGroups() { return detail::Ui().groups.Live(); }

void LayoutGroup::CalculateLayoutInputHorizontal() {}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = OwnRect().GetRect().size()[axis];
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetAnchors(Vector2::up, Vector2::up);
    Vector2 delta = child.SizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    Vector2 position = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    position[axis] = axis == 0 ? pos + size * pivot[axis] : -pos - size * (1.0f - pivot[axis]);
    child.SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

// ---- Rows and columns

void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) {
    spacing = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    forceExpand[0] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    forceExpand[1] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    controlSize[0] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    controlSize[1] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleWidth(bool value) {
    useScale[0] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleHeight(bool value) {
    useScale[1] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
    reverse = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!control) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, static_cast<RectAxis>(axis));
        preferred = LayoutUtility::GetPreferredSize(child, static_cast<RectAxis>(axis));
        flexible = LayoutUtility::GetFlexibleSize(child, static_cast<RectAxis>(axis));
    }
    if (expand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float min = combinedPadding, preferred = combinedPadding, flexible = 0.0f;
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto children = RectChildren();
    for (RectTransform* child : children) {
        float cMin, cPreferred, cFlexible;
        GetChildSizes(*child, axis, controlSize[axis], forceExpand[axis], cMin, cPreferred, cFlexible);
        if (useScale[axis]) {
            const float scale = child->GetGameObject().LocalScale()[axis];
            cMin *= scale;
            cPreferred *= scale;
            cFlexible *= scale;
        }
        if (alongOtherAxis) {
            min = Mathf::Max(cMin + combinedPadding, min);
            preferred = Mathf::Max(cPreferred + combinedPadding, preferred);
            flexible = Mathf::Max(cFlexible, flexible);
        } else {
            min += cMin + spacing;
            preferred += cPreferred + spacing;
            flexible += cFlexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        min -= spacing;
        preferred -= spacing;
    }
    preferred = Mathf::Max(min, preferred);
    SetLayoutInputForAxis(min, preferred, flexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnRect().GetRect().size()[axis];
    const bool control = controlSize[axis];
    const bool scaled = useScale[axis];
    const bool expand = forceExpand[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    auto children = RectChildren();
    if (reverse) std::reverse(children.begin(), children.end());
    const float axisPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());

    if (alongOtherAxis) {
        const float innerSize = size - axisPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            const float scale = scaled ? child->GetGameObject().LocalScale()[axis] : 1.0f;
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred[axis];
    if (surplus > 0.0f) {
        if (totalFlexible[axis] == 0.0f)
            pos = GetStartOffset(axis, totalPreferred[axis] - axisPadding);
        else if (totalFlexible[axis] > 0.0f)
            itemFlexibleMultiplier = surplus / totalFlexible[axis];
    }
    float minMaxLerp = 0.0f;
    if (totalMin[axis] != totalPreferred[axis])
        minMaxLerp = Mathf::Clamp01((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        const float scale = scaled ? child->GetGameObject().LocalScale()[axis] : 1.0f;
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, false); }
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, true); }
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid

void GridLayoutGroup::SetCellSize(const Vector2& value) {
    cellSize = value;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(const Vector2& value) {
    spacing = value;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner value) {
    startCorner = value;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis value) {
    startAxis = value;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint value) {
    constraint = value;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int value) {
    constraintCount = std::max(1, value);
    SetDirty();
}

namespace {
int CeilDiv(int n, int d) { return d <= 0 ? n : (n + d - 1) / d; }
/// Cells of `cell` with `gap` that fit in `space` (at least 1).
int CellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount);
    } else {
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding.Horizontal());
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        const int cellsX = CellsThatFit(OwnRect().GetRect().width - static_cast<float>(padding.Horizontal()), cellSize.x, spacing.x);
        minRows = cellsX == INT_MAX ? 1 : CeilDiv(n, cellsX);
    }
    const float space = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions follow once both axes are known.
        for (RectTransform* child : children) {
            child->SetAnchors(Vector2::up, Vector2::up);
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    if (n == 0) return;
    const Rect rect = OwnRect().GetRect();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = constraintCount;
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = constraintCount;
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = CellsThatFit(rect.width - static_cast<float>(padding.Horizontal()), cellSize.x, spacing.x);
        cellsY = CellsThatFit(rect.height - static_cast<float>(padding.Vertical()), cellSize.y, spacing.y);
    }
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = std::min(cellsX, n);
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = std::min(cellsY, n);
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

// ---- Size fitter

void ContentSizeFitter::Awake() { GetGameObject().GetOrAddComponent<RectTransform>(); }

void ContentSizeFitter::OnEnable() {
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::OnDisable() { OnEnable(); }

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    fit[0] = value;
    OnEnable();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    fit[1] = value;
    OnEnable();
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    if (fit[axis] == FitMode::Unconstrained) return;
    RectTransform& rect = GetGameObject().GetOrAddComponent<RectTransform>();
    const auto a = static_cast<RectAxis>(axis);
    const float size = fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, a) : LayoutUtility::GetPreferredSize(rect, a);
    rect.SetSizeWithCurrentAnchors(a, size);
}

// ---- Rebuilds

namespace {

std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}
int rebuilding = 0;

template <typename F>
void ForEachActive(GameObject& object, F&& f) {
    for (Component* c : object.AllComponents())
        if (c->IsActiveAndEnabled()) f(*c);
}

template <typename F>
void Calculate(GameObject& object, F&& action) {
    if (!object.ActiveInHierarchy()) return;
    for (int i = 0; i < object.ChildCount(); ++i) Calculate(object.Child(i), action);
    ForEachActive(object, [&](Component& c) {
        if (auto* e = dynamic_cast<ILayoutElement*>(&c)) action(*e);
    });
}

template <typename F>
void Control(GameObject& object, F&& action) {
    if (!object.ActiveInHierarchy()) return;
    for (bool selfPass : {true, false})
        ForEachActive(object, [&](Component& c) {
            if (auto* ctl = dynamic_cast<ILayoutController*>(&c); ctl && ctl->IsSelfController() == selfPass) action(*ctl);
        });
    for (int i = 0; i < object.ChildCount(); ++i) Control(object.Child(i), action);
}

bool HasController(const GameObject& object) {
    return object.AnyComponent<ILayoutController>(
        [](ILayoutController& c) { return dynamic_cast<Component&>(c).IsActiveAndEnabled(); });
}

bool HasGroup(const GameObject& object) {
    return object.AnyComponent<LayoutGroup>([](LayoutGroup& g) { return g.IsActiveAndEnabled(); });
}

int Depth(const GameObject& object) {
    int d = 0;
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) ++d;
    return d;
}

}  // namespace

void detail::ResetLayoutQueue() {
    Pending().clear();
    rebuilding = 0;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    GameObject& root = rect.GetGameObject();
    ++rebuilding;
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    --rebuilding;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (rebuilding > 0) return;  // the layout itself moves and sizes rectangles while it runs
    detail::Ui();
    RectTransform* root = &rect;
    for (RectTransform* p = rect.ParentRect(); p && HasGroup(p->GetGameObject()); p = p->ParentRect()) root = p;
    if (!HasController(root->GetGameObject())) return;
    auto& pending = Pending();
    if (std::none_of(pending.begin(), pending.end(), [&](const Ref<RectTransform>& r) { return r.Get() == root; }))
        pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
    for (int pass = 0; pass < 4 && !Pending().empty(); ++pass) {
        std::vector<Ref<RectTransform>> work;
        work.swap(Pending());
        std::vector<RectTransform*> live;
        for (const auto& r : work)
            if (RectTransform* t = r.Get(); t && t->GetGameObject().ActiveInHierarchy()) live.push_back(t);
        std::stable_sort(live.begin(), live.end(),
                         [](RectTransform* a, RectTransform* b) { return Depth(a->GetGameObject()) < Depth(b->GetGameObject()); });
        for (RectTransform* t : live) ForceRebuildLayoutImmediate(*t);
    }
}

int LayoutRebuilder::PendingCount() { return static_cast<int>(Pending().size()); }

}  // namespace Engine
