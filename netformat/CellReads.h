#pragma once
// The strict typed read rule shared by objects and arrays (private to netformat).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "netformat/NWDataWrapper.h"
#include "netformat/NWErrors.h"

namespace TQNetwork::Entities::Data::detail {

/// Where a read looked: a key or an index, for messages.
struct Place {
    std::string_view key;
    std::int32_t index = -1;

    std::string Text() const { return index >= 0 ? "index " + std::to_string(index) : "key '" + std::string(key) + "'"; }
};

[[noreturn]] inline void ThrowMismatch(const Place& at, std::string_view wanted, const NWValue& held) {
    throw Exceptions::TypeMismatchError("Can't read " + at.Text() + " as " + std::string(wanted) + ": it holds " + NWValueKindName(held));
}

[[noreturn]] inline void ThrowMissing(const Place& at, std::string_view wanted) {
    throw Exceptions::MissingValueError("Can't read " + at.Text() + " as " + std::string(wanted) + ": it holds no value");
}

/// A scalar: zero for an absent cell, the value when it is exactly a T.
template <typename T>
T ReadScalar(const NWDataWrapper* cell, const Place& at, std::string_view wanted) {
    if (!cell) return T{};
    if (const T* v = std::get_if<T>(&cell->Data())) return *v;
    if (HasNoValue(cell->Data())) ThrowMissing(at, wanted);
    ThrowMismatch(at, wanted, cell->Data());
}

/// A string or typed array, copied: nothing for an absent cell or one without a value.
template <typename T>
std::optional<T> ReadCopy(const NWDataWrapper* cell, const Place& at, std::string_view wanted) {
    if (!cell || HasNoValue(cell->Data())) return std::nullopt;
    if (const T* v = std::get_if<T>(&cell->Data())) return *v;
    ThrowMismatch(at, wanted, cell->Data());
}

/// A shared value (byte buffer, nested array or object): nullptr for an absent cell or one without a value.
template <typename T>
std::shared_ptr<T> ReadShared(const NWDataWrapper* cell, const Place& at, std::string_view wanted) {
    if (!cell || HasNoValue(cell->Data())) return nullptr;
    if (const auto* v = std::get_if<std::shared_ptr<T>>(&cell->Data())) return *v;
    ThrowMismatch(at, wanted, cell->Data());
}

}  // namespace TQNetwork::Entities::Data::detail
