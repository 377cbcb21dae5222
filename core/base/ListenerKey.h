#pragma once
// Identity of a bus listener (the object it belongs to and which of its handlers it is), and
// the callback made from such a handler.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/objects/Object.h"

namespace Vexor::Lib::Common {

/// Who listens: a target object and one handler of it. Keys made from the same handler of the
/// same object are equal, so a listener added twice under one key is kept once.
struct ListenerKey {
    const void* target = nullptr;
    std::array<std::byte, 16> handler{};

    /// The key of a member handler of `target`.
    template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    static ListenerKey Of(const C* target, M method) {
        static_assert(sizeof(M) <= sizeof(handler), "member handler pointers are two words at most");
        ListenerKey key;
        key.target = target;
        std::memcpy(key.handler.data(), &method, sizeof(M));
        return key;
    }
    /// The key of a free function.
    template <typename R, typename... A>
    static ListenerKey Of(R (*function)(A...)) {
        ListenerKey key;
        std::memcpy(key.handler.data(), &function, sizeof(function));
        return key;
    }
    /// The key of the handler numbered `handlerId` of `target`, for handlers without a name
    /// of their own (lambdas): the caller keeps the number stable.
    static ListenerKey Of(const void* target, std::uint64_t handlerId) {
        ListenerKey key;
        key.target = target;
        std::memcpy(key.handler.data(), &handlerId, sizeof(handlerId));
        key.handler[15] = std::byte{1};  // never equal to a function's key
        return key;
    }

    bool operator==(const ListenerKey&) const = default;
};

/// A callback calling `handler` of `target` with the payload when it takes one. A target that
/// is an engine object is held by a handle and skipped once it has been destroyed.
template <typename T, typename C, typename H>
std::function<void(const T&)> BindHandler(C* target, H handler) {
    auto call = [handler](C* live, const T& payload) {
        if constexpr (std::is_invocable_v<H, C*, const T&>)
            (live->*handler)(payload);
        else
            (live->*handler)();
    };
    if constexpr (std::is_base_of_v<Engine::Object, C>) {
        return [ref = Engine::Ref<C>(target), call](const T& payload) {
            if (C* live = ref.Get()) call(live, payload);
        };
    } else {
        return [target, call](const T& payload) { call(target, payload); };
    }
}

}  // namespace Vexor::Lib::Common
