#include "engine/tween/Tweens.h"

#include "engine/objects/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace detail {

std::pair<Tween, PluginRoom*> CreateValueTween(float duration) {
    TweenManager& m = TweenManager::Get();
    const Tween t = m.Create(TweenKind::Value, duration);
    return {t, &m.At(TweenAccess::Index(t)).room};
}

void AttachPlugin(const Tween& tween, TweenPlugin* plugin, bool inRoom) {
    TweenManager::Get().AttachPlugin(TweenAccess::Index(tween), plugin, inRoom);
}

}  // namespace detail

namespace {

// Accessors of an object's pose through a handle; the tween's link keeps them from running
// once the object is gone.
template <typename V, typename Read>
std::function<V()> Getter(Ref<GameObject> o, Read read) {
    return [o, read] {
        const GameObject* p = o.Get();
        return p ? V(read(*p)) : V{};
    };
}
template <typename V, typename Write>
std::function<void(V)> Setter(Ref<GameObject> o, Write write) {
    return [o, write](V v) {
        if (GameObject* p = o.Get()) write(*p, v);
    };
}

auto LocalPositionGetter(GameObject& o) { return Getter<Vector3>(o, [](const GameObject& g) { return g.LocalPosition(); }); }
auto LocalPositionSetter(GameObject& o) { return Setter<Vector3>(o, [](GameObject& g, Vector3 v) { g.SetLocalPosition(v); }); }
auto LocalScaleGetter(GameObject& o) { return Getter<Vector3>(o, [](const GameObject& g) { return g.LocalScale(); }); }
auto LocalScaleSetter(GameObject& o) { return Setter<Vector3>(o, [](GameObject& g, Vector3 v) { g.SetLocalScale(v); }); }
auto LocalEulerGetter(GameObject& o) { return Getter<Vector3>(o, [](const GameObject& g) { return g.LocalEulerAngles(); }); }
auto LocalEulerSetter(GameObject& o) { return Setter<Vector3>(o, [](GameObject& g, Vector3 v) { g.SetLocalEulerAngles(v); }); }

Tween Linked(Tween t, GameObject& target) { return t.SetLink(target); }

}  // namespace

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
    return detail::MakeTween<detail::AlphaPlugin>(duration, std::move(getter), std::move(setter), endAlpha);
}

Tween Tweens::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler, float duration,
                         RotateMode mode) {
    return detail::MakeTween<detail::RotationPlugin>(duration, std::move(getter), std::move(setter), endEuler, mode);
}

Tween Tweens::ToText(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText, float duration,
                     TextOptions options) {
    return detail::MakeTween<detail::TextPlugin>(duration, std::move(getter), std::move(setter), std::move(endText), std::move(options));
}

Tween Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
    return detail::MakeTween<detail::PunchPlugin>(duration, std::move(getter), std::move(setter), punch, vibrato, elasticity)
        .SetEase(Ease::Linear);
}

Tween Tweens::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength, int vibrato,
                    float randomness, bool fadeOut) {
    return detail::MakeTween<detail::ShakePlugin>(duration, std::move(getter), std::move(setter), duration, strength, vibrato,
                                                                     randomness, fadeOut)
        .SetEase(Ease::Linear);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    return detail::TweenManager::Get().Create(detail::TweenKind::Call, seconds).SetUpdate(realTime).OnStepComplete(std::move(callback));
}

Sequence Tweens::NewSequence() {
    return TweenAccess::MakeSequence(detail::TweenManager::Get().Create(detail::TweenKind::Sequence, 0.0f));
}

Tween Tweens::Move(GameObject& target, Vector3 to, float duration, bool snapping) {
    return Linked(To<Vector3>(Getter<Vector3>(target, [](const GameObject& g) { return g.Position(); }),
                              Setter<Vector3>(target, [](GameObject& g, Vector3 v) { g.SetPosition(v); }), to, duration),
                  target)
        .SetSnapping(snapping);
}

Tween Tweens::LocalMove(GameObject& target, Vector3 to, float duration, bool snapping) {
    return Linked(To<Vector3>(LocalPositionGetter(target), LocalPositionSetter(target), to, duration), target).SetSnapping(snapping);
}

Tween Tweens::Rotate(GameObject& target, Vector3 toEuler, float duration, RotateMode mode) {
    return Linked(ToRotation(Getter<Quaternion>(target, [](const GameObject& g) { return g.Rotation(); }),
                             Setter<Quaternion>(target, [](GameObject& g, Quaternion q) { g.SetRotation(q); }), toEuler, duration,
                             mode),
                  target);
}

Tween Tweens::LocalRotate(GameObject& target, Vector3 toEuler, float duration, RotateMode mode) {
    return Linked(ToRotation(Getter<Quaternion>(target, [](const GameObject& g) { return g.LocalRotation(); }),
                             Setter<Quaternion>(target, [](GameObject& g, Quaternion q) { g.SetLocalRotation(q); }), toEuler,
                             duration, mode),
                  target);
}

Tween Tweens::Scale(GameObject& target, Vector3 to, float duration) {
    return Linked(To<Vector3>(LocalScaleGetter(target), LocalScaleSetter(target), to, duration), target);
}

Tween Tweens::Scale(GameObject& target, float to, float duration) { return Scale(target, Vector3(to, to, to), duration); }

Tween Tweens::PunchPosition(GameObject& target, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    return Linked(Punch(LocalPositionGetter(target), LocalPositionSetter(target), punch, duration, vibrato, elasticity), target)
        .SetSnapping(snapping);
}

Tween Tweens::PunchRotation(GameObject& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Linked(Punch(LocalEulerGetter(target), LocalEulerSetter(target), punch, duration, vibrato, elasticity), target);
}

Tween Tweens::PunchScale(GameObject& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Linked(Punch(LocalScaleGetter(target), LocalScaleSetter(target), punch, duration, vibrato, elasticity), target);
}

Tween Tweens::ShakePosition(GameObject& target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                            bool snapping) {
    return Linked(Shake(LocalPositionGetter(target), LocalPositionSetter(target), duration, strength, vibrato, randomness, fadeOut),
                  target)
        .SetSnapping(snapping);
}

Tween Tweens::ShakeRotation(GameObject& target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Linked(Shake(LocalEulerGetter(target), LocalEulerSetter(target), duration, strength, vibrato, randomness, fadeOut), target);
}

Tween Tweens::ShakeScale(GameObject& target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Linked(Shake(LocalScaleGetter(target), LocalScaleSetter(target), duration, strength, vibrato, randomness, fadeOut), target);
}

int Tweens::Kill(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    return detail::TweenManager::Get().KillWhere(
        [id](const detail::TweenRecord& r) { return r.linkKind != detail::LinkKind::None && r.link == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    return detail::TweenManager::Get().KillWhere([](const detail::TweenRecord&) { return true; }, complete);
}

int Tweens::TotalActive() {
    return detail::TweenManager::Get().CountWhere([](const detail::TweenRecord&) { return true; });
}

int Tweens::TotalPlaying() {
    return detail::TweenManager::Get().CountWhere([](const detail::TweenRecord& r) { return !r.paused && !r.complete; });
}

}  // namespace Engine
