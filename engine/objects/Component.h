#pragma once
// Components: the behaviour attached to scene objects, called by the loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/objects/Object.h"
#include "engine/time/Routine.h"

namespace Engine {

class GameObject;
class Component;
class Scene;
struct World;
class Collider;
struct Collision;

/// What the loop needs to know of a component type; filled in by AddComponent<T>.
struct ComponentTraits {
    const std::type_info* type = nullptr;
    /// Dense number of the type (0, 1, ... in the order first used), for tables kept per type.
    int index = -1;
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
    bool hasLateUpdate = true;
    /// Copy-constructs a component of the same type, or nullptr for types that cannot be copied.
    std::unique_ptr<Component> (*copy)(const Component&) = nullptr;
};

/// Base of every component. Override the hooks you need; the loop calls only
/// the per-frame hooks a type overrides.
class Component : public Object {
public:
    ~Component() override;

    /// The object this component is attached to.
    GameObject& GetGameObject() const { return *owner; }
    /// The object's name.
    const std::string& Name() const;
    std::string ToString() const override;

    /// Own enabled flag; a disabled component gets no updates.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; refused (with an error) while its object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one of this component's routines.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this component.
    void StopAllRoutines();

    /// Runs `action` once after `delay` seconds of game time, filed under `name`.
    void Invoke(std::string name, std::function<void()> action, float delay);
    /// Runs `action` after `delay`, then every `repeatRate` seconds, filed under `name`.
    void InvokeRepeating(std::string name, std::function<void()> action, float delay, float repeatRate);
    /// Cancels the pending calls filed under `name`.
    void CancelInvoke(std::string_view name);
    /// Cancels every pending call of this component.
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    /// Creation hook: runs once, when the object is first active (inside AddComponent or Instantiate).
    virtual void Awake() {}
    /// Runs each time the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Runs once, before the first update.
    virtual void Start() {}
    /// Runs every frame.
    virtual void Update() {}
    /// Runs on every fixed step.
    virtual void FixedUpdate() {}
    /// Runs every frame after every Update and the routines.
    virtual void LateUpdate() {}
    /// Runs each time the component stops being enabled and active.
    virtual void OnDisable() {}
    /// Runs once when the component or its object is destroyed (only when it was awake).
    virtual void OnDestroy() {}
    /// The application is quitting.
    virtual void OnApplicationQuit() {}
    /// The application's window gained (true) or lost (false) the focus.
    virtual void OnApplicationFocus(bool hasFocus) {}
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) {}
    /// Physics: `other` began to overlap, still overlaps (once per physics step) or stopped
    /// overlapping a trigger of this object (or, being a trigger, a collider of this object).
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    /// Physics: a collider of this object or of its body began, went on (once per physics step)
    /// or stopped touching another.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    /// Clears the idle flag (SetUpdateIdle): the loop calls Update again from its place in the
    /// order, this frame when the pass has not gone by it yet. For those that start what the
    /// component waits for.
    void WakeUpdate() { SetUpdateIdle(false); }

protected:
    Component() = default;
    /// Copies keep the enabled flag; everything else of a copy starts fresh.
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;

    /// While true the loop passes over this component's Update, which must have nothing to do
    /// then; its place in the update order is kept, so clearing the flag changes no order.
    void SetUpdateIdle(bool value) {
        if (updateIdle != value) ChangeUpdateIdle(value);
    }

private:
    friend class GameObject;
    friend struct World;
    friend struct ObjectCopier;

    void ChangeUpdateIdle(bool value);

    GameObject* owner = nullptr;
    const ComponentTraits* traits = nullptr;
    // Bit fields keep components small: the update loop walks many of them every frame.
    bool enabled : 1 = true;
    bool awake : 1 = false;  // Awake has run
    bool live : 1 = false;   // OnEnable has run without a matching OnDisable
    bool started : 1 = false;
    bool startQueued : 1 = false;
    bool destroyed : 1 = false;
    bool destroyQueued : 1 = false;
    bool updateIdle : 1 = false;  // the loop passes over Update (SetUpdateIdle)
    int updateSlot = -1;
    int fixedSlot = -1;
    int lateSlot = -1;
};

namespace detail {
inline int componentTypeCount = 0;

template <typename T>
const ComponentTraits& TraitsOf() {
    static const ComponentTraits traits = [] {
        ComponentTraits t;
        t.type = &typeid(T);
        t.index = componentTypeCount++;
        // A hook counts as overridden unless it can be seen to be the base's; hooks that are
        // not accessible from here are taken as overridden.
        if constexpr (requires { &T::Update; }) t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        if constexpr (requires { &T::FixedUpdate; }) t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        if constexpr (requires { &T::LateUpdate; }) t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        if constexpr (std::is_copy_constructible_v<T>) {
            t.copy = [](const Component& c) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(c)); };
        }
        return t;
    }();
    return traits;
}
}  // namespace detail

}  // namespace Engine
