#include "engine/tween/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Accessors of a widget through a handle; the tween's link keeps them from running once the
// widget is gone.
template <typename V, typename W, typename Read>
std::function<V()> Getter(W& widget, Read read) {
    return [ref = Ref<W>(widget), read] {
        W* w = ref.Get();
        return w ? V(read(*w)) : V{};
    };
}
template <typename V, typename W, typename Write>
std::function<void(V)> Setter(W& widget, Write write) {
    return [ref = Ref<W>(widget), write](V v) {
        if (W* w = ref.Get()) write(*w, v);
    };
}

auto AnchoredGetter(RectTransform& rect) {
    return Getter<Vector2>(rect, [](RectTransform& r) { return r.AnchoredPosition(); });
}
auto AnchoredSetter(RectTransform& rect) {
    return Setter<Vector2>(rect, [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

}  // namespace

Tween UiTweens::ToAlpha(CanvasGroup& group, float to, float duration) {
    return Tweens::To<float>(Getter<float>(group, [](CanvasGroup& g) { return g.Alpha(); }),
                             Setter<float>(group, [](CanvasGroup& g, float v) { g.SetAlpha(v); }), to, duration)
        .SetLink(group);
}

Tween UiTweens::ToAlpha(Graphic& graphic, float to, float duration) {
    return Tweens::ToAlpha(Getter<Color>(graphic, [](Graphic& g) { return g.GetColor(); }),
                           Setter<Color>(graphic, [](Graphic& g, Color c) { g.SetColor(c); }), to, duration)
        .SetLink(graphic);
}

Tween UiTweens::ToColor(Graphic& graphic, Color to, float duration) {
    return Tweens::To<Color>(Getter<Color>(graphic, [](Graphic& g) { return g.GetColor(); }),
                             Setter<Color>(graphic, [](Graphic& g, Color c) { g.SetColor(c); }), to, duration)
        .SetLink(graphic);
}

Tween UiTweens::ToFillAmount(Image& image, float to, float duration) {
    return Tweens::To<float>(Getter<float>(image, [](Image& i) { return i.FillAmount(); }),
                             Setter<float>(image, [](Image& i, float v) { i.SetFillAmount(v); }), to, duration)
        .SetLink(image);
}

Tween UiTweens::ToAnchoredPosition(RectTransform& rect, Vector2 to, float duration, bool snapping) {
    return Tweens::To<Vector2>(AnchoredGetter(rect), AnchoredSetter(rect), to, duration).SetSnapping(snapping).SetLink(rect);
}

Tween UiTweens::ToSizeDelta(RectTransform& rect, Vector2 to, float duration, bool snapping) {
    return Tweens::To<Vector2>(Getter<Vector2>(rect, [](RectTransform& r) { return r.SizeDelta(); }),
                               Setter<Vector2>(rect, [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }), to, duration)
        .SetSnapping(snapping)
        .SetLink(rect);
}

Tween UiTweens::PunchAnchoredPosition(RectTransform& rect, Vector2 punch, float duration, int vibrato, float elasticity, bool snapping) {
    // The punch works in 3D; the third axis carries nothing.
    auto get = [read = AnchoredGetter(rect)] {
        const Vector2 v = read();
        return Vector3(v.x, v.y, 0.0f);
    };
    auto set = [write = AnchoredSetter(rect)](Vector3 v) { write(Vector2(v.x, v.y)); };
    return Tweens::Punch(get, set, Vector3(punch.x, punch.y, 0.0f), duration, vibrato, elasticity).SetSnapping(snapping).SetLink(rect);
}

Tween UiTweens::ToText(Text& label, std::string to, float duration, ScrambleMode scramble, std::string scrambleChars) {
    TextOptions options{label.SupportRichText(), scramble, std::move(scrambleChars)};
    return Tweens::ToText(Getter<std::string>(label, [](Text& t) { return t.GetText(); }),
                          Setter<std::string>(label, [](Text& t, std::string s) { t.SetText(std::move(s)); }), std::move(to), duration,
                          std::move(options))
        .SetLink(label);
}

}  // namespace Engine
