#pragma once
// Images: a sprite (or a plain colour) drawn in a rectangle, optionally filled part way.
#include <memory>
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

/// How an image covers its rectangle.
enum class ImageType { Simple, Sliced, Tiled, Filled };
/// Direction a filled image fills in.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// A sprite drawn in the rectangle; its fill amount shows a fraction of it (progress bars, timers).
class Image : public Graphic, public ILayoutElement {
public:
    /// The sprite, or none (a plain colour rectangle).
    const std::optional<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::optional<Sprite> value);
    /// How the sprite covers the rectangle (default simple).
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    /// Fill direction of a filled image (default radial 360).
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    /// Where the fill starts (0 left / bottom, 1 right / top, or the corner index of radial fills).
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    /// Whether radial fills run clockwise (default true).
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    /// Fraction shown by a filled image, 0 to 1 (clamped).
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    /// Whether the sprite keeps its aspect within the rectangle.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    /// The sprite's size in UI pixels (its pixels scaled by the canvas's reference pixels per unit), or 0.
    Vector2 NativeSize() const;
    /// Sizes the rectangle to the native size (nothing without a sprite).
    void SetNativeSize();

    float PreferredWidth() const override { return NativeSize().x; }
    float PreferredHeight() const override { return NativeSize().y; }

private:
    std::optional<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

/// A texture drawn in the rectangle (render targets, thumbnails).
class RawImage : public Graphic {
public:
    /// The texture shown; may be none.
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> value) { texture = std::move(value); }
    /// Part of the texture shown, in fractions (default the whole of it).
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value) { uvRect = value; }
    /// Sizes the rectangle to the texture's pixel size.
    void SetNativeSize();

private:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
