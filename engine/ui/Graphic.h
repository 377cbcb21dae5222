#pragma once
// Graphics: the visible parts of the UI (images, texts, lines), and the pointer's targets.
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Assets.h"

namespace Engine {

class Canvas;
class RectTransform;

/// Base of everything the UI draws. Adds a RectTransform to its object.
class Graphic : public Component {
public:
    /// The colour it is drawn with (default opaque white).
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    /// The colour's alpha.
    float Alpha() const { return color.a; }
    /// Sets the colour's alpha, keeping red, green and blue.
    void SetAlpha(float value);
    /// Colour set by a selectable's transition, multiplied into the drawn colour (default white).
    const Color& TintColor() const { return tint; }
    void SetTintColor(const Color& value) { tint = value; }
    /// Whether the pointer can hit it (default true).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// Whether a mask above clips its drawing (default true).
    bool Maskable() const { return maskable; }
    void SetMaskable(bool value) { maskable = value; }
    /// Material it is drawn with ("" the default).
    const Material& GetMaterial() const { return material; }
    void SetMaterial(Material value) { material = std::move(value); }

    /// Colour × tint, with the alpha of the canvas groups above multiplied in.
    Color DrawnColor() const;
    /// Active, enabled, under a canvas, and drawn with some alpha.
    bool IsVisible() const;
    /// The nearest canvas above (or on) the object, or nullptr.
    Canvas* GetCanvas() const;
    /// Its rectangle.
    RectTransform& GetRectTransform() const;
    /// Whether a screen point hits it (inside its rectangle); a derived graphic may refine the shape.
    virtual bool HitTest(const Vector2& screenPoint);
    /// Marks the layout around it for a rebuild (its preferred size changed).
    void SetLayoutDirty();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color = Color::white;
    Color tint = Color::white;
    bool raycastTarget = true;
    bool maskable = true;
    Material material;
};

/// Clips the pointer hits of the graphics below it to its own rectangle (a scroll view's viewport).
class RectMask2D : public Component {
public:
    void Awake() override;
};

}  // namespace Engine
