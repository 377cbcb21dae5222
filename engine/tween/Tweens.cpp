/*
 * Builds the tweens callers ask for and hands them to the one TweenManager, which holds their
 * records. The general functions take a getter and a setter and wrap them in a plugin; those for a
 * GameObject add the accessors and link the tween to that object. Moves and scales use a plugin of
 * their own instead, which can write straight through the object a step has already looked up.
 * Killing and counting go over the manager's records with a predicate, and the link set here is
 * what lets Kill find an object's tweens.
 */
#include "engine/tween/Tweens.h"

#include "engine/objects/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace detail {

// The room pointers lead into the manager's own records. MakeTween builds the plugin in one of
// them, or on the heap, and must then call AttachPlugin, as the new tween has no plugin until that
// point.
std::pair<Tween, PluginRooms> CreateValueTween(float duration) {
    TweenManager& m = TweenManager::Get();
    const Tween t = m.Create(TweenKind::Value, duration);
    const std::uint32_t index = TweenAccess::Index(t);
    return {t, {&m.At(index).room, &m.Cold(index).room}};
}

// `inRoom` has to match how the plugin was made: one built in a room may only be destroyed in
// place, while one from plain new must be deleted.
void AttachPlugin(const Tween& tween, TweenPlugin* plugin, bool inRoom) {
    TweenManager::Get().AttachPlugin(TweenAccess::Index(tween), plugin, inRoom);
}

}  // namespace detail

namespace {

// Accessors of an object's pose through a handle; the tween's link keeps them from running
// once the object is gone.
template <typename V, typename Read>
std::function<V()> Getter(Ref<GameObject> o, Read read) {
    // Holds the handle by value and resolves it on each call, so the function may outlive the
    // object; a lost object reads as a default V.
    return [o, read] {
        const GameObject* p = o.Get();
        return p ? V(read(*p)) : V{};
    };
}
template <typename V, typename Write>
std::function<void(V)> Setter(Ref<GameObject> o, Write write) {
    // Writing to a lost object does nothing.
    return [o, write](V v) {
        if (GameObject* p = o.Get()) write(*p, v);
    };
}

// One vector of an object's pose, read and written through its accessors.
template <auto Read, auto Write>
struct PoseVector {
    // The accessors are template arguments, so the call is fixed at compile time and needs no
    // std::function. The parentheses around g.*Read are required, since a call binds tighter than
    // .* does.
    static Vector3 Get(const GameObject& g) { return (g.*Read)(); }
    static void Set(GameObject& g, const Vector3& v) { (g.*Write)(v); }
};
using WorldPosition = PoseVector<&GameObject::Position, &GameObject::SetPosition>;
using LocalPosition = PoseVector<&GameObject::LocalPosition, &GameObject::SetLocalPosition>;
using LocalScale = PoseVector<&GameObject::LocalScale, &GameObject::SetLocalScale>;
using LocalEuler = PoseVector<&GameObject::LocalEulerAngles, &GameObject::SetLocalEulerAngles>;

// The reference turns into a Ref handle here; the returned function keeps no raw pointer to the
// object.
template <typename Pose>
auto PoseGetter(GameObject& o) {
    return Getter<Vector3>(o, Pose::Get);
}
template <typename Pose>
auto PoseSetter(GameObject& o) {
    return Setter<Vector3>(o, Pose::Set);
}

// A tween of one vector of an object's pose. Its link is that object unless changed, so a step
// that has looked the object up for the link writes through it at once.
template <typename Pose>
class PoseVectorPlugin final : public detail::TweenPlugin {
public:
    // Only the end value is known yet; start and end stay at their defaults until Capture.
    PoseVectorPlugin(GameObject& target, Vector3 endValue) : target(target), value{endValue} {}
    void Capture(bool relative) override {
        const GameObject* o = target.Get();
        // With the object gone the run starts from the zero vector, and Apply then writes nothing.
        value.Capture(o ? Pose::Get(*o) : Vector3{}, relative);
    }
    // The general way, for any run: it looks the object up itself. ApplyLinked covers run 0
    // without that lookup.
    void Apply(float eased, std::int64_t run, bool snapping) override {
        if (GameObject* o = target.Get()) Pose::Set(*o, value.At(eased, run, snapping));
    }
    void ApplyLinked(Object& linked, float eased, bool snapping) override {
        // SetLink can name another object than the one animated. Comparing ids first is what makes
        // the cast below valid: equal ids mean that `linked` is the very GameObject this plugin
        // was built for.
        if (linked.Id().Packed() != target.Id().Packed()) [[unlikely]]
            return ApplyElsewhere(eased, snapping);
        GameObject& o = static_cast<GameObject&>(linked);
        if (snapping) [[unlikely]]
            return ApplySnapped(o, eased);
        // Passing false as a constant leaves the rounding to ApplySnapped and keeps this common
        // path short.
        Pose::Set(o, value.At(eased, 0, false));
    }
    float Distance() const override { return value.Distance(); }

private:
    // The link was set to another object: this one is looked up apart.
    [[gnu::noinline]] void ApplyElsewhere(float eased, bool snapping) { Apply(eased, 0, snapping); }
    // Uses the object already found, so snapping costs no second lookup; a coordinate of 1.6 is
    // written as 2.
    [[gnu::noinline]] void ApplySnapped(GameObject& o, float eased) { Pose::Set(o, value.At(eased, 0, true)); }

    // A handle rather than a pointer, as the object may be destroyed while the tween lives.
    Ref<GameObject> target;
    detail::ValueRun<Vector3> value;
};

// A pose tween's step reads its plugin from the block of its record.
static_assert(detail::kFitsRoom<PoseVectorPlugin<LocalPosition>, detail::NearPluginRoom>);

// Each GameObject tween in this file passes through here; without the link Tweens::Kill would not
// find it by its object.
Tween Linked(Tween t, GameObject& target) { return t.SetLink(target); }

template <typename Pose>
Tween PoseTween(GameObject& target, Vector3 to, float duration) {
    // The duration goes to the tween, the rest to the plugin's constructor.
    return Linked(detail::MakeTween<PoseVectorPlugin<Pose>>(duration, target, to), target);
}

}  // namespace

// Sets no link, so a caller whose functions use an object must see to its lifetime or link the
// tween. The same holds for the other functions that take a getter and a setter.
Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
    return detail::MakeTween<detail::AlphaPlugin>(duration, std::move(getter), std::move(setter), endAlpha);
}

Tween Tweens::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler, float duration,
                         RotateMode mode) {
    // The mode is fixed here, but the turn itself is worked out in Capture, from the rotation
    // found when the tween starts.
    return detail::MakeTween<detail::RotationPlugin>(duration, std::move(getter), std::move(setter), endEuler, mode);
}

Tween Tweens::ToText(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText, float duration,
                     TextOptions options) {
    return detail::MakeTween<detail::TextPlugin>(duration, std::move(getter), std::move(setter), std::move(endText), std::move(options));
}

// The plugin shapes the swing and its decay from the progress itself, so the ease is set to
// linear; another ease would bend the timing of the swings.
Tween Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
    return detail::MakeTween<detail::PunchPlugin>(duration, std::move(getter), std::move(setter), punch, vibrato, elasticity)
        .SetEase(Ease::Linear);
}

Tween Tweens::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength, int vibrato,
                    float randomness, bool fadeOut) {
    // The duration is passed twice: first as the tween's length, then to the plugin, which needs
    // it to work out the number of shakes. 10 per second over 0.5 seconds make 5. The offsets are
    // drawn right here, so repeated runs follow the same path.
    return detail::MakeTween<detail::ShakePlugin>(duration, std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                                                  fadeOut)
        .SetEase(Ease::Linear);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    // A tween without a value or plugin: it just lasts `seconds`, and the callback hangs on its
    // step completion.
    return detail::TweenManager::Get().Create(detail::TweenKind::Call, seconds).SetUpdate(realTime).OnStepComplete(std::move(callback));
}

// Starts with a length of 0, as it holds no tweens yet.
Sequence Tweens::NewSequence() { return TweenAccess::MakeSequence(detail::TweenManager::Get().Create(detail::TweenKind::Sequence, 0.0f)); }

// Moves in world space, while LocalMove works relative to the parent. With snapping each written
// coordinate is a whole number, so the object moves in unit steps.
Tween Tweens::Move(GameObject& target, Vector3 to, float duration, bool snapping) {
    return PoseTween<WorldPosition>(target, to, duration).SetSnapping(snapping);
}

Tween Tweens::LocalMove(GameObject& target, Vector3 to, float duration, bool snapping) {
    return PoseTween<LocalPosition>(target, to, duration).SetSnapping(snapping);
}

Tween Tweens::Rotate(GameObject& target, Vector3 toEuler, float duration, RotateMode mode) {
    // Goes through the handle accessors because RotationPlugin works on functions; the link is
    // added around the finished tween.
    return Linked(ToRotation(Getter<Quaternion>(target, [](const GameObject& g) { return g.Rotation(); }),
                             Setter<Quaternion>(target, [](GameObject& g, Quaternion q) { g.SetRotation(q); }), toEuler, duration, mode),
                  target);
}

Tween Tweens::LocalRotate(GameObject& target, Vector3 toEuler, float duration, RotateMode mode) {
    return Linked(
        ToRotation(Getter<Quaternion>(target, [](const GameObject& g) { return g.LocalRotation(); }),
                   Setter<Quaternion>(target, [](GameObject& g, Quaternion q) { g.SetLocalRotation(q); }), toEuler, duration, mode),
        target);
}

Tween Tweens::Scale(GameObject& target, Vector3 to, float duration) { return PoseTween<LocalScale>(target, to, duration); }

// Uniform scale: 2 becomes (2, 2, 2).
Tween Tweens::Scale(GameObject& target, float to, float duration) { return Scale(target, Vector3(to, to, to), duration); }

// Each step writes start plus offset, so another tween of the same local position would be
// overwritten, or overwrite this one. Snapping rounds the sum: from 0, a punch of 0.4 never shows.
Tween Tweens::PunchPosition(GameObject& target, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    return Linked(Punch(PoseGetter<LocalPosition>(target), PoseSetter<LocalPosition>(target), punch, duration, vibrato, elasticity), target)
        .SetSnapping(snapping);
}

Tween Tweens::PunchRotation(GameObject& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Punches the Euler angles as a plain vector: (0, 0, 30) with vibrato 1 adds 15 to z at half
    // time, where the swing is 1 and the decay 0.5.
    return Linked(Punch(PoseGetter<LocalEuler>(target), PoseSetter<LocalEuler>(target), punch, duration, vibrato, elasticity), target);
}

// The punch is added to the scale, not multiplied: scale 1 with a punch of 0.5 and vibrato 1
// stands at 1.25 at half time.
Tween Tweens::PunchScale(GameObject& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Linked(Punch(PoseGetter<LocalScale>(target), PoseSetter<LocalScale>(target), punch, duration, vibrato, elasticity), target);
}

Tween Tweens::ShakePosition(GameObject& target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                            bool snapping) {
    // Strength scales each axis by itself, so a 0 keeps that axis still.
    return Linked(Shake(PoseGetter<LocalPosition>(target), PoseSetter<LocalPosition>(target), duration, strength, vibrato, randomness,
                        fadeOut),
                  target)
        .SetSnapping(snapping);
}

// Shakes the three local Euler angles; strength is the largest change of each angle.
Tween Tweens::ShakeRotation(GameObject& target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Linked(Shake(PoseGetter<LocalEuler>(target), PoseSetter<LocalEuler>(target), duration, strength, vibrato, randomness, fadeOut),
                  target);
}

Tween Tweens::ShakeScale(GameObject& target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Linked(Shake(PoseGetter<LocalScale>(target), PoseSetter<LocalScale>(target), duration, strength, vibrato, randomness, fadeOut),
                  target);
}

// Matches the link, not the animated object: a tween linked elsewhere is found under its new link.
// The linkKind test comes first, so the stored id counts only where a link is set.
int Tweens::Kill(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    return detail::TweenManager::Get().KillWhere(
        [id](const detail::TweenRecord& r, const detail::TweenColdPart& c) { return r.linkKind != detail::LinkKind::None && c.link == id; },
        complete);
}

int Tweens::KillAll(bool complete) {
    return detail::TweenManager::Get().KillWhere([](const detail::TweenRecord&, const detail::TweenColdPart&) { return true; }, complete);
}

// Paused and complete tweens count too, as long as the manager still goes over them.
int Tweens::TotalActive() {
    return detail::TweenManager::Get().CountWhere([](const detail::TweenRecord&, const detail::TweenColdPart&) { return true; });
}

// The narrower count: a paused or complete tween is left out.
int Tweens::TotalPlaying() {
    return detail::TweenManager::Get().CountWhere(
        [](const detail::TweenRecord& r, const detail::TweenColdPart&) { return !r.paused && !r.complete; });
}

}  // namespace Engine
