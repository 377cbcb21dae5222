#pragma once
// Layout groups: place the children of a rectangle in a row, a column or a grid.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace Engine {

/// Space kept inside a group's rectangle (pixels).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    /// Left plus right, and top plus bottom.
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

/// Base of the layout groups: lays out the active children (with a RectTransform and not
/// ignoring layout) and reports the group's own layout sizes to its parent. Changing a setting,
/// or the set of children, marks the layout for a rebuild at the end of the frame.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    /// Space kept inside the rectangle.
    const RectOffset& Padding() const { return padding; }
    void SetPadding(const RectOffset& value);
    /// Where the children sit when they do not fill the rectangle (default upper left).
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value);

    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }
    void CalculateLayoutInputHorizontal() override;

    /// The children it lays out, in sibling order.
    std::vector<RectTransform*> RectChildren() const;
    /// Marks the layout around the group for a rebuild.
    void SetDirty();
    /// Marks it dirty when its children changed since the last rebuild (run at the end of each frame).
    void CheckChildren();
    /// Every enabled group that is active in the hierarchy.
    static std::vector<LayoutGroup*> AllGroups();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    RectTransform& OwnRect() const;
    /// Offset of a block of `requiredSpace` along an axis, by the child alignment.
    float GetStartOffset(int axis, float requiredSpace) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Places a child along an axis: anchors at the top-left, position from the top-left corner.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float totalMin[2] = {0, 0};
    float totalPreferred[2] = {0, 0};
    float totalFlexible[2] = {0, 0};
    std::vector<ObjectId> lastChildren;
};

/// A row or a column of children with spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Gap between children (pixels).
    float Spacing() const { return spacing; }
    void SetSpacing(float value);
    /// Whether children take a share of the spare space (default true on both axes).
    bool ChildForceExpandWidth() const { return forceExpand[0]; }
    void SetChildForceExpandWidth(bool value);
    /// Child force expand height.
    bool ChildForceExpandHeight() const { return forceExpand[1]; }
    void SetChildForceExpandHeight(bool value);
    /// Whether the group sets its children's sizes (default true on both axes).
    bool ChildControlWidth() const { return controlSize[0]; }
    void SetChildControlWidth(bool value);
    /// Child control height.
    bool ChildControlHeight() const { return controlSize[1]; }
    void SetChildControlHeight(bool value);
    /// Whether a child's scale counts in its size (default false).
    bool ChildScaleWidth() const { return useScale[0]; }
    void SetChildScaleWidth(bool value);
    /// Child scale height.
    bool ChildScaleHeight() const { return useScale[1]; }
    void SetChildScaleHeight(bool value);
    /// Lays the children out in reverse order.
    bool ReverseArrangement() const { return reverse; }
    void SetReverseArrangement(bool value);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool childForceExpand, float& min, float& preferred,
                       float& flexible) const;

    float spacing = 0.0f;
    bool forceExpand[2] = {true, true};
    bool controlSize[2] = {true, true};
    bool useScale[2] = {false, false};
    bool reverse = false;
};

/// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

/// Children one under another, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

/// Children in cells of one size, filled row by row (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// Size of every cell (default 100 × 100).
    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(const Vector2& value);
    /// Gaps between columns and rows (pixels).
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(const Vector2& value);
    /// Corner of the first cell (default upper left).
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner value);
    /// The axis filled first (Horizontal: rows).
    Axis StartAxis() const { return startAxis; }
    void SetStartAxis(Axis value);
    /// Whether the columns or rows are counted (default flexible: as many as fit).
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint value);
    /// Columns (or rows) under a fixed constraint; at least 1.
    int ConstraintCount() const { return constraintCount; }
    void SetConstraintCount(int value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

/// Sizes its own rectangle to its layout sizes (a list's content growing with its items).
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    /// What the width is fitted to (default unconstrained: left alone).
    FitMode HorizontalFit() const { return fit[0]; }
    void SetHorizontalFit(FitMode value);
    /// What the height is fitted to.
    FitMode VerticalFit() const { return fit[1]; }
    void SetVerticalFit(FitMode value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool IsSelfController() const override { return true; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    FitMode fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

/// Layout rebuilds: immediate, or queued for the end of the frame.
class LayoutRebuilder {
public:
    /// Lays out the rectangle's subtree now: sizes computed children first and set parents first,
    /// along x and then along y.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Queues a rebuild of the layout that contains the rectangle (the topmost layout group
    /// above it, or itself) for the end of the frame.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Runs the queued rebuilds now.
    static void RebuildPending();
    /// Number of queued rebuilds.
    static int PendingCount();
};

}  // namespace Engine
