#pragma once
// Canvases: the roots of UI trees, their draw order and scaling.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"

namespace Engine {

class RectTransform;

/// How a canvas is placed. Screen-space canvases cover the screen (world space under them is
/// screen pixels); camera canvases are drawn by their camera beneath every overlay canvas. A
/// world-space canvas is an ordinary rectangle in the world and takes no pointer input.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root (or a nested, separately sorted part) of a UI tree. Adds a RectTransform.
class Canvas final : public Component {
public:
    /// How the canvas is placed (default screen overlay).
    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode) {
        renderMode = mode;
        GetGameObject().MarkChanged();
    }
    /// Draw order among canvases: higher is drawn later (on top). Nested canvases use it only with override sorting.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    /// A nested canvas with override sorting is sorted by its own order instead of its root's.
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }
    /// UI pixels per screen pixel of a root canvas; a CanvasScaler on the object decides it when present.
    float ScaleFactor();
    /// Used when no CanvasScaler decides; values at or below 0 are refused.
    void SetScaleFactor(float value);
    /// Pixels per unit a sprite needs to show at its native pixel size (default 100).
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit = value; }
    /// Distance of a camera canvas from its camera; nearer camera canvases of equal order are on top.
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float value) { planeDistance = value; }
    /// Whether the canvas takes pointer input (the raycaster of the canvas); default true.
    bool RaycastsEnabled() const { return raycasts; }
    void SetRaycastsEnabled(bool value) { raycasts = value; }

    /// No canvas above it.
    bool IsRootCanvas() const;
    /// The topmost canvas of its tree (itself for a root).
    Canvas& RootCanvas();
    /// The canvas that decides this one's draw order: itself when root or overriding, else the parent's.
    Canvas& SortingCanvas();
    /// The order it is drawn with: its sorting canvas's SortingOrder.
    int EffectiveSortingOrder() { return SortingCanvas().sortingOrder; }
    /// The canvas's own rectangle.
    RectTransform& GetRectTransform();

    /// Every enabled canvas that is active in the hierarchy, in the order they were enabled.
    static std::vector<Canvas*> AllCanvases();
    /// Does the end-of-frame UI work now: layouts that were marked or whose children changed are rebuilt, and every canvas tree is put in step.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    float planeDistance = 100.0f;
    bool raycasts = true;
};

/// Lets a nested canvas with override sorting take pointer input: such a canvas is sorted on its
/// own, so its graphics are hit only when the canvas's object also carries an enabled raycaster.
/// Root canvases take pointer input by their own RaycastsEnabled flag.
class GraphicRaycaster : public Component {};

/// How a CanvasScaler picks the scale factor.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How ScaleWithScreenSize fits a screen of another shape than the reference.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sets its canvas's scale factor from the screen size.
class CanvasScaler final : public Component {
public:
    /// How the scale factor is picked (default constant pixel size).
    ScaleMode UiScaleMode() const { return scaleMode; }
    void SetUiScaleMode(ScaleMode mode) {
        scaleMode = mode;
        GetGameObject().MarkChanged();
    }
    /// Scale factor of ConstantPixelSize (default 1).
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value) {
        scaleFactor = value;
        GetGameObject().MarkChanged();
    }
    /// Screen size the UI is authored for (default 800 × 600).
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const Vector2& value) {
        referenceResolution = value;
        GetGameObject().MarkChanged();
    }
    /// How a screen of another shape is fitted (default match width or height).
    ScreenMatchMode GetScreenMatchMode() const { return matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) {
        matchMode = mode;
        GetGameObject().MarkChanged();
    }
    /// 0 scales by width, 1 by height, between blends the two on a log scale.
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value) {
        match = Mathf::Clamp01(value);
        GetGameObject().MarkChanged();
    }

    /// The scale factor for the current screen.
    float ComputeScaleFactor() const;

private:
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;
};

}  // namespace Engine
