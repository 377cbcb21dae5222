#pragma once
// Streams made by the engine: frames, fixed steps, timers and watched values.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/objects/Object.h"
#include "engine/reactive/Observable.h"

namespace Engine::Streams {

/// Emits 0, 1, 2… after the updates of every frame, from the next frame on.
Observable<std::int64_t> EveryUpdate();
/// Emits after every fixed step, from the next one on.
Observable<std::int64_t> EveryFixedUpdate();
/// Emits after the late updates of every frame, from the frame it is subscribed in when those
/// have not run yet.
Observable<std::int64_t> EveryLateUpdate();
/// Emits at the end of every frame, after the late updates and the frame's other work.
Observable<std::int64_t> EveryEndOfFrame();
/// Emits once after the updates of the next frame, then ends.
Observable<Unit> NextFrame();
/// Emits 0 once `seconds` (game time, or real time) have passed, then ends; never within the
/// call that subscribes.
Observable<std::int64_t> Timer(float seconds, bool realTime = false);
/// Emits 0 after `dueSeconds`, then 1, 2… every `periodSeconds`. At most one value per frame:
/// a period shorter than the frame runs at the frame rate.
Observable<std::int64_t> Timer(float dueSeconds, float periodSeconds, bool realTime = false);
/// Emits 0, 1, 2… every `periodSeconds`.
Observable<std::int64_t> Interval(float periodSeconds, bool realTime = false);

/// Emits what `getter` returns now, then each new value, checked after the updates of every
/// frame (the value type needs ==).
template <typename Getter>
auto ObserveEveryValueChanged(Getter getter) -> Observable<std::decay_t<std::invoke_result_t<Getter&>>> {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    return Observable<T>([getter](const Observer<T>& o) mutable {
        auto last = std::make_shared<T>(getter());
        o.OnNext(*last);
        if (o.IsStopped()) return Disposable();
        return detail::EveryFrame([o, getter, last]() mutable {
            if (o.IsStopped()) return false;
            T now = getter();
            if (!(now == *last)) {
                *last = std::move(now);
                o.OnNext(*last);
            }
            return !o.IsStopped();
        });
    });
}

/// As above for a value of `target` (`getter` takes the target); the stream ends once the
/// target is destroyed, and the getter is never called after that.
template <typename Target, typename Getter>
auto ObserveEveryValueChanged(Target& target, Getter getter) -> Observable<std::decay_t<std::invoke_result_t<Getter&, Target&>>> {
    using T = std::decay_t<std::invoke_result_t<Getter&, Target&>>;
    Ref<Target> ref(target);
    return Observable<T>([ref, getter](const Observer<T>& o) mutable {
        Target* t = ref.Get();
        if (!t) {
            o.OnCompleted();
            return Disposable();
        }
        auto last = std::make_shared<T>(getter(*t));
        o.OnNext(*last);
        if (o.IsStopped()) return Disposable();
        return detail::EveryFrame([o, ref, getter, last]() mutable {
            if (o.IsStopped()) return false;
            Target* live = ref.Get();
            if (!live) {
                o.OnCompleted();
                return false;
            }
            T now = getter(*live);
            if (!(now == *last)) {
                *last = std::move(now);
                o.OnNext(*last);
            }
            return !o.IsStopped();
        });
    });
}

/// Emits `value`, then ends, within the call that subscribes.
template <typename T>
Observable<T> Return(T value) {
    return Observable<T>([value](const Observer<T>& o) {
        o.OnNext(value);
        o.OnCompleted();
        return Disposable();
    });
}

/// Ends at once without a value.
template <typename T>
Observable<T> Empty() {
    return Observable<T>([](const Observer<T>& o) {
        o.OnCompleted();
        return Disposable();
    });
}

/// Never emits and never ends.
template <typename T>
Observable<T> Never() {
    return Observable<T>();
}

}  // namespace Engine::Streams
