#pragma once
// Inside the tween area: what a value tween does with its target, per kind of value.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace Engine {

class Object;

namespace detail {

/// Reads, interpolates and writes one tween's value.
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    /// Reads the start value when the tween starts; `relative` makes the end an offset from it.
    virtual void Capture(bool relative) = 0;
    /// Writes the value at eased progress `eased` of run `run` (runs add up for incremental
    /// loops), rounded to whole numbers with `snapping`.
    virtual void Apply(float eased, std::int64_t run, bool snapping) = 0;
    /// As Apply in the first run, from a step that has just found the tween's link target alive
    /// (and active, for KillOnDisable): a plugin that writes that object uses it as it is.
    virtual void ApplyLinked(Object& linked, float eased, bool snapping) { Apply(eased, 0, snapping); }
    /// Distance from start to end, for speed-based tweens.
    virtual float Distance() const { return 0.0f; }
    /// Whether speed-based timing makes sense for this kind.
    virtual bool SupportsSpeed() const { return true; }
};

/// Room for a plugin inside its tween's records, so that stepping a tween needs no memory of
/// its own for it: a small plugin sits beside what a frame's step reads, a bigger one apart,
/// and the biggest live on the heap.
template <std::size_t Size>
struct alignas(16) PluginRoom {
    static constexpr std::size_t kSize = Size;
    std::byte bytes[Size];
};
using NearPluginRoom = PluginRoom<64>;
using FarPluginRoom = PluginRoom<128>;

/// The rooms a new value tween offers its plugin.
struct PluginRooms {
    NearPluginRoom* hot;  // beside what a step reads
    FarPluginRoom* cold;  // with the rest of the tween
};

template <typename T>
concept TweenVector = std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4>;

/// Interpolation of the plain value kinds: integers, floats, vectors and colours.
template <typename T>
struct ValueMath;

template <std::integral T>
struct ValueMath<T> {
    static T At(T start, T end, double k) {
        const long double change = static_cast<long double>(end) - static_cast<long double>(start);
        return static_cast<T>(std::llround(static_cast<long double>(start) + change * k));
    }
    static float Distance(T a, T b) { return static_cast<float>(std::fabs(static_cast<long double>(b) - static_cast<long double>(a))); }
    static T Snap(T v) { return v; }
    static T Add(T a, T b) { return static_cast<T>(a + b); }
};

template <std::floating_point T>
struct ValueMath<T> {
    static T At(T start, T end, double k) { return static_cast<T>(start + (end - start) * static_cast<T>(k)); }
    static float Distance(T a, T b) { return static_cast<float>(std::fabs(b - a)); }
    static T Snap(T v) { return std::round(v); }
    static T Add(T a, T b) { return a + b; }
};

template <TweenVector T>
struct ValueMath<T> {
    static T At(const T& start, const T& end, double k) { return start + (end - start) * static_cast<float>(k); }
    static float Distance(const T& a, const T& b) { return (b - a).magnitude(); }
    static T Snap(T v) {
        constexpr int n = sizeof(T) / sizeof(float);
        for (int i = 0; i < n; ++i) v[i] = std::round(v[i]);
        return v;
    }
    static T Add(const T& a, const T& b) { return a + b; }
};

template <>
struct ValueMath<Color> {
    static Color At(const Color& start, const Color& end, double k) { return start + (end - start) * static_cast<float>(k); }
    static float Distance(const Color& a, const Color& b) {
        const Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
    static Color Snap(Color v) { return {std::round(v.r), std::round(v.g), std::round(v.b), std::round(v.a)}; }
    static Color Add(const Color& a, const Color& b) { return a + b; }
};

template <typename T>
concept TweenValue = requires {
    ValueMath<T>::At;
};

/// The run of one plain value: from where it started to where it ends.
template <TweenValue T>
struct ValueRun {
    T target;  // the end as given; an offset from the start when relative
    T start{};
    T end{};
    void Capture(T from, bool relative) {
        start = from;
        end = relative ? ValueMath<T>::Add(start, target) : target;
    }
    T At(float eased, std::int64_t run, bool snapping) const {
        // In run 0 the progress goes in as it is, without a sum in double.
        const T v = ValueMath<T>::At(start, end, run == 0 ? eased : static_cast<double>(eased) + static_cast<double>(run));
        return snapping ? ValueMath<T>::Snap(v) : v;
    }
    float Distance() const { return ValueMath<T>::Distance(start, end); }
};

/// A tween of one value read and written through functions.
template <TweenValue T>
class ValuePlugin final : public TweenPlugin {
public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : get(std::move(getter)), set(std::move(setter)), value{endValue} {}
    void Capture(bool relative) override { value.Capture(get(), relative); }
    void Apply(float eased, std::int64_t run, bool snapping) override { set(value.At(eased, run, snapping)); }
    float Distance() const override { return value.Distance(); }

private:
    std::function<T()> get;
    std::function<void(T)> set;
    ValueRun<T> value;
};

/// A tween of a colour's alpha alone; the other channels are read back each step, so another
/// tween may change them meanwhile.
class AlphaPlugin final : public TweenPlugin {
public:
    AlphaPlugin(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha)
        : get(std::move(getter)), set(std::move(setter)), target(endAlpha) {}
    void Capture(bool relative) override;
    void Apply(float eased, std::int64_t run, bool snapping) override;
    float Distance() const override { return std::fabs(end - start); }

private:
    std::function<Color()> get;
    std::function<void(Color)> set;
    float target, start = 0.0f, end = 0.0f;
};

/// A tween of a rotation towards Euler angles (degrees).
class RotationPlugin final : public TweenPlugin {
public:
    RotationPlugin(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler, RotateMode mode)
        : get(std::move(getter)), set(std::move(setter)), target(endEuler), mode(mode) {}
    void Capture(bool relative) override;
    void Apply(float eased, std::int64_t run, bool snapping) override;
    float Distance() const override;

private:
    std::function<Quaternion()> get;
    std::function<void(Quaternion)> set;
    Vector3 target;
    RotateMode mode;
    Quaternion start = Quaternion::identity;
    Quaternion endRotation = Quaternion::identity;
    Vector3 startEuler, change;
};

/// A tween that types a text out over the one it starts from: the old characters show through
/// where the new text has not reached yet, and none are left at the end.
class TextPlugin final : public TweenPlugin {
public:
    TextPlugin(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText, TextOptions options);
    void Capture(bool relative) override;
    void Apply(float eased, std::int64_t run, bool snapping) override;
    float Distance() const override { return static_cast<float>(visibleCount); }

private:
    std::function<std::string()> get;
    std::function<void(std::string)> set;
    std::string target;
    TextOptions options;
    std::vector<std::string> startChars;              // code points of the start text
    std::vector<std::pair<std::string, bool>> units;  // code points and whole tags (true) of the end text
    int visibleCount = 0;
    int lastShown = -1;
};

/// A punch: the value springs towards an offset and swings back to where it started.
class PunchPlugin final : public TweenPlugin {
public:
    PunchPlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, int vibrato, float elasticity)
        : get(std::move(getter)), set(std::move(setter)), punch(punch), vibrato(vibrato), elasticity(elasticity) {}
    void Capture(bool relative) override { start = get(); }
    void Apply(float eased, std::int64_t run, bool snapping) override;
    bool SupportsSpeed() const override { return false; }

private:
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    Vector3 punch;
    int vibrato;
    float elasticity;
    Vector3 start;
};

/// A shake: the value jumps between random offsets and comes back to where it started.
class ShakePlugin final : public TweenPlugin {
public:
    ShakePlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength, int vibrato,
                float randomness, bool fadeOut);
    void Capture(bool relative) override { start = get(); }
    void Apply(float eased, std::int64_t run, bool snapping) override;
    bool SupportsSpeed() const override { return false; }

private:
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    std::vector<Vector3> offsets;  // the shake's points; the last is zero
    Vector3 start;
};

/// Creates a value tween of `duration` seconds (or a speed) and returns the rooms for its plugin.
std::pair<Tween, PluginRooms> CreateValueTween(float duration);
/// Gives the tween made by CreateValueTween its plugin (built in one of its rooms when `inRoom`).
void AttachPlugin(const Tween& tween, TweenPlugin* plugin, bool inRoom);

template <typename P, typename Room>
inline constexpr bool kFitsRoom = sizeof(P) <= Room::kSize && alignof(P) <= alignof(Room);

/// Creates a value tween with a plugin of type P built from `args`.
template <typename P, typename... Args>
Tween MakeTween(float duration, Args&&... args) {
    auto [tween, rooms] = CreateValueTween(duration);
    if constexpr (kFitsRoom<P, NearPluginRoom>) {
        AttachPlugin(tween, new (rooms.hot->bytes) P(std::forward<Args>(args)...), true);
    } else if constexpr (kFitsRoom<P, FarPluginRoom>) {
        AttachPlugin(tween, new (rooms.cold->bytes) P(std::forward<Args>(args)...), true);
    } else {
        AttachPlugin(tween, new P(std::forward<Args>(args)...), false);
    }
    return tween;
}

}  // namespace detail
}  // namespace Engine
