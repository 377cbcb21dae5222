/*
 * Turns an object's enabling, disabling and destruction into streams, and disposes what was tied
 * to the object. The signals in detail look the object up at subscription time and then listen to
 * its LifetimeStreams component.
 */
#include "engine/reactive/LifetimeStreams.h"

#include "engine/objects/GameObject.h"
#include "engine/reactive/Streams.h"

namespace Engine {

LifetimeStreams& LifetimeStreams::Of(GameObject& object) { return object.GetOrAddComponent<LifetimeStreams>(); }

// Covers objects for which OnDestroy was not called; otherwise Finish returns at its guard.
LifetimeStreams::~LifetimeStreams() { Finish(); }

Observable<Unit> LifetimeStreams::OnDestroyAsObservable() const { return finished ? Streams::Return(Unit{}) : destroyed.AsObservable(); }

void LifetimeStreams::Finish() {
    if (finished) return;
    // Set before emitting, so a handler that asks for the destroy stream now gets one that emits
    // by itself.
    finished = true;
    destroyed.OnNext(Unit{});
    destroyed.OnCompleted();
    disabled.OnCompleted();
    enabled.OnCompleted();
    // Comes last, so subscribers hear of the destruction before the owned handles are disposed.
    owned.Dispose();
}

namespace detail {

Observable<Unit> DestroySignal(Ref<GameObject> object) {
    return Observable<Unit>([object](const Observer<Unit>& o) {
        GameObject* g = object.Get();
        if (!g) {
            o.OnNext(Unit{});
            o.OnCompleted();
            return Disposable();
        }
        return LifetimeStreams::Of(*g).OnDestroyAsObservable().Subscribe(o);
    });
}

Observable<Unit> DisableSignal(Ref<GameObject> object) {
    return Observable<Unit>([object](const Observer<Unit>& o) {
        GameObject* g = object.Get();
        // An inactive object has no coming disable to wait for, so it counts as already disabled.
        if (!g || !g->ActiveInHierarchy()) {
            o.OnNext(Unit{});
            o.OnCompleted();
            return Disposable();
        }
        return LifetimeStreams::Of(*g).OnDisableAsObservable().Subscribe(o);
    });
}

// Observable.h only forward-declares Component, so its templates reach the object through this
// function.
GameObject& ObjectOf(Component& component) { return component.GetGameObject(); }

}  // namespace detail
}  // namespace Engine
