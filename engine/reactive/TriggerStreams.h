#pragma once
// Contact streams of an object: what enters, stays in and leaves its trigger volumes, and what
// collides with it. The physics layer raises them; game code subscribes.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/reactive/Subject.h"

namespace Engine {

/// Trigger contacts of the object's colliders; each value is the other collider.
class TriggerStreams final : public Component {
public:
    /// The object's trigger streams, added when it has none.
    static TriggerStreams& Of(GameObject& object);

    TriggerStreams() = default;
    /// A copy starts with no subscribers.
    TriggerStreams(const TriggerStreams& other) : Component(other) {}

    Observable<Ref<Component>> OnTriggerEnterAsObservable() const { return enter.AsObservable(); }
    Observable<Ref<Component>> OnTriggerStayAsObservable() const { return stay.AsObservable(); }
    Observable<Ref<Component>> OnTriggerExitAsObservable() const { return exit.AsObservable(); }

    /// Physics side: `other` entered, stayed in (once per physics step) or left a trigger.
    void RaiseTriggerEnter(Component& other) { enter.OnNext(Ref<Component>(other)); }
    void RaiseTriggerStay(Component& other) { stay.OnNext(Ref<Component>(other)); }
    void RaiseTriggerExit(Component& other) { exit.OnNext(Ref<Component>(other)); }

    /// The streams end with the object.
    void OnDestroy() override;

private:
    Subject<Ref<Component>> enter, stay, exit;
};

/// One point where two colliders touch.
struct ContactPoint {
    /// Where they touch, in world space (m).
    Vector3 point;
    /// Unit normal pointing away from the other body.
    Vector3 normal;
    /// Distance between the surfaces (m); negative while they overlap.
    float separation = 0.0f;
};

/// One collision as the physics layer reports it.
struct CollisionInfo {
    /// The other object's collider.
    Ref<Component> other;
    /// Velocity of the other body relative to this one (m/s).
    Vector3 relativeVelocity;
    /// First contact point, in world space (m).
    Vector3 point;
    /// Contact normal at that point, pointing away from the other body.
    Vector3 normal;
    /// The other collider's rigid body; none for a static collider.
    Ref<Component> body{};
    /// Every contact point of this step (none when the collision ends).
    std::vector<ContactPoint> contacts{};
};

/// Collisions of the object's colliders.
class CollisionStreams final : public Component {
public:
    /// The object's collision streams, added when it has none.
    static CollisionStreams& Of(GameObject& object);

    CollisionStreams() = default;
    /// A copy starts with no subscribers.
    CollisionStreams(const CollisionStreams& other) : Component(other) {}

    Observable<CollisionInfo> OnCollisionEnterAsObservable() const { return enter.AsObservable(); }
    Observable<CollisionInfo> OnCollisionStayAsObservable() const { return stay.AsObservable(); }
    Observable<CollisionInfo> OnCollisionExitAsObservable() const { return exit.AsObservable(); }

    /// Physics side: a collision began, went on (once per physics step) or ended.
    void RaiseCollisionEnter(const CollisionInfo& c) { enter.OnNext(c); }
    void RaiseCollisionStay(const CollisionInfo& c) { stay.OnNext(c); }
    void RaiseCollisionExit(const CollisionInfo& c) { exit.OnNext(c); }

    /// The streams end with the object.
    void OnDestroy() override;

private:
    Subject<CollisionInfo> enter, stay, exit;
};

}  // namespace Engine
