#pragma once
// Streams of an object's life: enabled, disabled, destroyed.
#include "engine/objects/Component.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Subject.h"

namespace Engine {

/// Added to an object on demand (TakeUntilDestroy, AddTo…): tells of the object's enables,
/// disables and destruction. On an object that never became active, the destruction is told
/// when its memory is freed, at the end of the frame.
class LifetimeStreams final : public Component {
public:
    /// The object's streams, added when it has none.
    static LifetimeStreams& Of(GameObject& object);

    LifetimeStreams() = default;
    /// A copy (of a copied object) starts with no subscribers.
    LifetimeStreams(const LifetimeStreams& other) : Component(other) {}
    ~LifetimeStreams() override;

    /// Emits once when the object is destroyed, then ends.
    Observable<Unit> OnDestroyAsObservable() const;
    /// Emits each time the object stops being active.
    Observable<Unit> OnDisableAsObservable() const { return disabled.AsObservable(); }
    /// Emits each time the object becomes active.
    Observable<Unit> OnEnableAsObservable() const { return enabled.AsObservable(); }
    /// Disposes `item` when the object is destroyed.
    void DisposeOnDestroy(Disposable item) { owned.Add(std::move(item)); }

    void OnEnable() override { enabled.OnNext(Unit{}); }
    void OnDisable() override { disabled.OnNext(Unit{}); }
    void OnDestroy() override { Finish(); }

private:
    void Finish();
    Subject<Unit> destroyed, disabled, enabled;
    CompositeDisposable owned;
    bool finished = false;
};

}  // namespace Engine
