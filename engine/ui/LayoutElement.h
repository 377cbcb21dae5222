#pragma once
// Layout sizes: what an element wants (minimum, preferred, flexible) along each axis.
#include "engine/objects/Objects.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// A component that reports layout sizes; -1 means "no opinion". The layout asks the element to
/// compute its horizontal inputs before reading widths, and vertical ones before heights.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Computes the sizes read along x (children are computed first).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    /// Among elements on one object, the highest priority with an opinion wins (graphics 0, groups 0, LayoutElement 1).
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sets sizes or positions of rectangles: along x first, then along y.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    /// Sets sizes and positions along x, then along y.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Self controllers (size fitters) run before the groups on the same object.
    virtual bool IsSelfController() const { return false; }
};

/// Overrides the layout sizes of its object, or takes it out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    /// The parent's layout group leaves this object alone.
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value);
    /// Size opinions; -1 leaves the choice to the other elements.
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return 1; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Dirty();
    bool ignoreLayout = false;
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
};

/// Reads the layout sizes of an object from its layout elements.
class LayoutUtility {
public:
    /// Minimum size along an axis (0 when no element has an opinion).
    static float GetMinSize(RectTransform& rect, RectAxis axis);
    /// Preferred size: the larger of the minimum and the preferred opinion.
    static float GetPreferredSize(RectTransform& rect, RectAxis axis);
    /// Flexible size (0 when none).
    static float GetFlexibleSize(RectTransform& rect, RectAxis axis);
    /// Preferred width and height.
    static float GetPreferredWidth(RectTransform& rect) { return GetPreferredSize(rect, RectAxis::Horizontal); }
    static float GetPreferredHeight(RectTransform& rect) { return GetPreferredSize(rect, RectAxis::Vertical); }
};

}  // namespace Engine
