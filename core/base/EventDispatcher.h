#pragma once
// The typed event bus: payload structs delivered by their type, and an integer-keyed channel.
#include <any>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "core/base/EventObserver.h"
#include "core/base/LibSingleton.h"
#include "core/base/ListenerKey.h"

namespace Vexor::Lib::Common {

/// Marker of every typed-bus payload.
struct IEventParams {};

/// The payloads of the typed bus.
struct EventKey {
    /// An amount in the item inventory changed.
    struct OnItemInventoryChanged : IEventParams {};
    /// The user's name or experience changed.
    struct OnProfileUserChanged : IEventParams {};
    /// The player chose another avatar.
    struct OnAvatarChanged : IEventParams {};
    /// Cup count before the change, after it, and the best count reached.
    struct OnCupChanged : IEventParams {
        std::int64_t PreCup = 0;
        std::int64_t CurCup = 0;
        std::int64_t TopCup = 0;
        OnCupChanged() = default;
        OnCupChanged(std::int64_t pre, std::int64_t cur, std::int64_t top) : PreCup(pre), CurCup(cur), TopCup(top) {}
    };
    /// Declared for blueprint progress; nothing sends it.
    struct OnBlueprintProgressChanged : IEventParams {};
};

/// Integer-keyed listeners taking any value.
using IntEventObserver = EventObserver<int, std::any>;
/// Payload listeners, keyed by the payload's type.
using ParamsEventObserver = EventObserver<std::type_index, IEventParams>;

/// The typed bus, reached as EventDispatcher::Instance(). Listeners are identified by a
/// ListenerKey; adding the same identity twice keeps one listener.
class EventDispatcher : public Vexor::Lib::Singleton<EventDispatcher> {
public:
    /// Adds a listener of payload T: `callback` takes a const T& or nothing.
    template <typename T, typename F>
    void AddListener(const ListenerKey& key, F&& callback) {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            ParamsEventObserver().AddByHashCode(
                typeid(T), key,
                [f = std::function<void(const T&)>(std::forward<F>(callback))](const IEventParams& p) { f(static_cast<const T&>(p)); });
        } else {
            ParamsEventObserver().AddListener(typeid(T), key, std::forward<F>(callback));
        }
    }
    /// Adds `handler` of `target` (taking a const T& or nothing) as a listener of T, identified by both.
    template <typename T, typename C, typename H>
    requires std::is_member_function_pointer_v<H>
    void AddListener(C* target, H handler) { AddListener<T>(ListenerKey::Of(target, handler), BindHandler<T>(target, handler)); }
    /// Removes the listener of T with that identity.
    template <typename T>
    void RemoveListener(const ListenerKey& key) {
        ParamsEventObserver().RemoveByHashCode(typeid(T), key);
    }
    template <typename T, typename C, typename H>
    requires std::is_member_function_pointer_v<H>
    void RemoveListener(C* target, H handler) { RemoveListener<T>(ListenerKey::Of(target, handler)); }
    /// Removes every listener of T.
    template <typename T>
    void RemoveListener() {
        ParamsEventObserver().RemoveByKey(typeid(T));
    }

    /// Sends a payload without fields (listeners of T receive a default T).
    template <typename T>
    void Dispatch() {
        Dispatch<T>(T{});
    }
    /// Sends `eventParams` to every listener of T.
    template <typename T>
    void Dispatch(const T& eventParams) {
        static_assert(std::is_base_of_v<IEventParams, T>, "payloads derive from IEventParams");
        ParamsEventObserver().Dispatch(typeid(T), eventParams);
    }
    /// Number of listeners of T.
    template <typename T>
    int ListenerCount() {
        return ParamsEventObserver().ListenerCount(typeid(T));
    }

    /// Integer channel: `callback` takes a const std::any& or nothing.
    template <typename F>
    void AddListener(int key, const ListenerKey& id, F&& callback) {
        IntEventObserver().AddListener(key, id, std::forward<F>(callback));
    }
    void RemoveListener(int key, const ListenerKey& id) { IntEventObserver().RemoveByHashCode(key, id); }
    void RemoveListener(int key) { IntEventObserver().RemoveByKey(key); }
    void Dispatch(int key, const std::any& value = {}) { IntEventObserver().Dispatch(key, value); }

    /// Removes every payload listener; integer-keyed listeners stay.
    void RemoveAllListener() { ParamsEventObserver().RemoveAllListener(); }

    /// The integer-keyed tables, created on first use.
    Common::IntEventObserver& IntEventObserver() {
        if (!intEventObserver) intEventObserver = std::make_unique<Common::IntEventObserver>();
        return *intEventObserver;
    }
    /// The payload tables, created on first use.
    Common::ParamsEventObserver& ParamsEventObserver() {
        if (!paramsEventObserver) paramsEventObserver = std::make_unique<Common::ParamsEventObserver>();
        return *paramsEventObserver;
    }

protected:
    /// Drops the payload tables; the integer-keyed ones stay.
    void OnDispose() override { paramsEventObserver.reset(); }

private:
    std::unique_ptr<Common::IntEventObserver> intEventObserver;
    std::unique_ptr<Common::ParamsEventObserver> paramsEventObserver;
};

}  // namespace Vexor::Lib::Common
