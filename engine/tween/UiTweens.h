#pragma once
// Tween shortcuts of UI widgets; each is linked to its widget (KillOnDestroy).
#include <string>

#include "engine/math/Math.h"
#include "engine/tween/Tweens.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

/// Tweens of canvas groups, graphics, images, rectangles and texts.
class UiTweens {
public:
    /// The group's alpha.
    static Tween ToAlpha(CanvasGroup& group, float to, float duration);
    /// The graphic's colour alpha (red, green and blue stay as they are).
    static Tween ToAlpha(Graphic& graphic, float to, float duration);
    /// The graphic's colour.
    static Tween ToColor(Graphic& graphic, Color to, float duration);
    /// The image's fill amount.
    static Tween ToFillAmount(Image& image, float to, float duration);
    /// The rectangle's anchored position.
    static Tween ToAnchoredPosition(RectTransform& rect, Vector2 to, float duration, bool snapping = false);
    /// The rectangle's size delta.
    static Tween ToSizeDelta(RectTransform& rect, Vector2 to, float duration, bool snapping = false);
    /// A punch of the anchored position.
    static Tween PunchAnchoredPosition(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                                       bool snapping = false);
    /// The label's text typed out towards `to`; tags are honoured when the label supports rich text.
    static Tween ToText(Text& label, std::string to, float duration, ScrambleMode scramble = ScrambleMode::None,
                        std::string scrambleChars = {});
};

}  // namespace Engine
