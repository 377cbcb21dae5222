#pragma once
// Components that tie a typed-bus listener to their object's life.
#include <any>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/base/EventDispatcher.h"
#include "engine/objects/Objects.h"

namespace Vexor::Lib::Common {

/// Holds one toggle that adds (true) or removes (false) a bus listener.
class EventListenerBase : public Engine::Component {
public:
    /// The toggle of this component; a new SetListener replaces it.
    std::function<void(bool)> listener;

    /// Listens to payload T with `callback` (taking a const T& or nothing), at once.
    template <typename T, typename F>
    void SetListener(const ListenerKey& key, F&& callback) {
        Set([key, callback = std::forward<F>(callback)](bool on) {
            if (on)
                EventDispatcher::Instance().AddListener<T>(key, callback);
            else
                EventDispatcher::Instance().RemoveListener<T>(key);
        });
    }
    /// Listens to the integer key with `callback` (taking a const std::any& or nothing), at once.
    template <typename F>
    void SetListener(int eventKey, const ListenerKey& key, F&& callback) {
        Set([eventKey, key, callback = std::forward<F>(callback)](bool on) {
            if (on)
                EventDispatcher::Instance().AddListener(eventKey, key, callback);
            else
                EventDispatcher::Instance().RemoveListener(eventKey, key);
        });
    }

private:
    void Set(std::function<void(bool)> toggle) {
        listener = std::move(toggle);
        listener(true);
    }
};

/// Listens while the component is enabled.
class EvenDisableListener : public EventListenerBase {
public:
    void OnEnable() override {
        if (listener) listener(true);
    }
    void OnDisable() override {
        if (listener) listener(false);
    }
};

/// Listens until the component is destroyed.
class EventDestroyListener : public EventListenerBase {
public:
    void Awake() override {
        if (listener) listener(true);
    }
    void OnDestroy() override {
        if (listener) listener(false);
    }
};

/// Bus operations on behalf of a scene component (the owner).
class EventDispatcherExtension {
public:
    /// Listens to T while the owner's object is enabled (untilDisable) or until it is destroyed.
    template <typename T, typename F>
    static void AddListener(Engine::Component& owner, const ListenerKey& key, F&& callback, bool untilDisable) {
        ListenerOf(owner, untilDisable).template SetListener<T>(key, std::forward<F>(callback));
    }
    /// The same for an integer key.
    template <typename F>
    static void AddListener(Engine::Component& owner, int eventKey, const ListenerKey& key, F&& callback, bool untilDisable) {
        ListenerOf(owner, untilDisable).SetListener(eventKey, key, std::forward<F>(callback));
    }
    template <typename T>
    static void Dispatch(Engine::Component&) {
        EventDispatcher::Instance().Dispatch<T>();
    }
    template <typename T>
    static void Dispatch(Engine::Component&, const T& para) {
        EventDispatcher::Instance().Dispatch<T>(para);
    }
    static void Dispatch(Engine::Component&, int key, const std::any& param = {}) { EventDispatcher::Instance().Dispatch(key, param); }
    /// The owner's component of type T, or a new one.
    template <typename T>
    static T& GetOrAddComponent(Engine::Component& owner) {
        return owner.GetGameObject().GetOrAddComponent<T>();
    }

private:
    static EventListenerBase& ListenerOf(Engine::Component& owner, bool untilDisable) {
        if (untilDisable) return GetOrAddComponent<EvenDisableListener>(owner);
        return GetOrAddComponent<EventDestroyListener>(owner);
    }
};

}  // namespace Vexor::Lib::Common
