/*
 * Tells whether an NWValue holds anything, what kind it is and how it reads as plain text. Each
 * answer comes from std::visit with an if constexpr chain that picks a branch by the alternative's
 * C++ type, so a cell's type code plays no part here. Lists are written element by element by the
 * private helpers, while nested arrays and objects are shown by their kind name only.
 */
#include <type_traits>

#include "engine/platform/Format.h"
#include "netformat/ByteArray.h"
#include "netformat/NWArray.h"
#include "netformat/NWObject.h"
#include "netformat/SerializableNWType.h"
#include "netformat/ValueText.h"

namespace TQNetwork::Entities::Data {

namespace {

// Matches std::vector of any element type, so one branch covers all the typed arrays. A ByteArray
// is not matched, as it is held by shared pointer.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
std::string ScalarText(const T& v) {
    // The one-byte integers are usually character types, so they are widened to int to be written
    // as numbers: the byte 65 reads "65".
    if constexpr (std::is_same_v<T, std::string>)
        return v;
    else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>)
        return std::to_string(static_cast<int>(v));
    else
        return Engine::ToText(v);
}

// An empty list gives "[]" and three numbers give "[1, 2, 3]"; strings go in as they are, without
// quotes.
template <typename T>
std::string JoinText(const std::vector<T>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        // std::vector<bool> packs its elements and may hand out a proxy, so the element is cast to
        // a real bool first.
        if constexpr (std::is_same_v<T, bool>)
            out += Engine::ToText(static_cast<bool>(values[i]));
        else
            out += ScalarText(values[i]);
    }
    return out + "]";
}

}  // namespace

bool HasNoValue(const NWValue& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Shared pointers are recognised by having both get() and use_count(), so a new shared
            // alternative is covered without a change here. Zero, false, an empty string and an
            // empty vector count as values.
            if constexpr (std::is_same_v<T, std::monostate>)
                return true;
            else if constexpr (requires {
                                   v.get();
                                   v.use_count();
                               })
                return v == nullptr;
            else
                return false;
        },
        value);
}

// A null ByteArray, NWArray or NWObject still gives its name, as the C++ type is enough; a null
// record gives "record", since TypeName() needs an instance.
std::string NWValueKindName(const NWValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "no value";
            else if constexpr (std::is_same_v<T, bool>)
                return "bool";
            else if constexpr (std::is_same_v<T, std::uint8_t>)
                return "uint8";
            else if constexpr (std::is_same_v<T, std::int8_t>)
                return "int8";
            else if constexpr (std::is_same_v<T, std::int16_t>)
                return "int16";
            else if constexpr (std::is_same_v<T, std::uint16_t>)
                return "uint16";
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return "int32";
            else if constexpr (std::is_same_v<T, std::uint32_t>)
                return "uint32";
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return "int64";
            else if constexpr (std::is_same_v<T, std::uint64_t>)
                return "uint64";
            else if constexpr (std::is_same_v<T, float>)
                return "float";
            else if constexpr (std::is_same_v<T, double>)
                return "double";
            else if constexpr (std::is_same_v<T, std::string>)
                return "string";
            else if constexpr (IsVector<T>::value) {
                // A default element is wrapped only to ask for its name, so
                // std::vector<std::int32_t> gives "int32[]". The recursion ends after one step, as
                // no alternative is a vector of vectors.
                NWValue element = typename T::value_type{};
                return NWValueKindName(element) + "[]";
            } else if constexpr (std::is_same_v<T, std::shared_ptr<ByteArray>>)
                return "ByteArray";
            else if constexpr (std::is_same_v<T, std::shared_ptr<NWArray>>)
                return "NWArray";
            else if constexpr (std::is_same_v<T, std::shared_ptr<NWObject>>)
                return "NWObject";
            else
                return v ? v->TypeName() : std::string("record");
        },
        value);
}

// No value and a null pointer both give an empty text, just like an empty string value; HasNoValue
// tells them apart.
std::string detail::PlainText(const NWValue& value) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (IsVector<T>::value)
                return JoinText(v);
            else if constexpr (std::is_same_v<T, std::shared_ptr<ByteArray>>)
                return v ? JoinText(v->Bytes()) : std::string();
            else if constexpr (std::is_same_v<T, std::shared_ptr<NWArray>> || std::is_same_v<T, std::shared_ptr<NWObject>>)
                return v ? NWValueKindName(value) : std::string();
            else if constexpr (std::is_same_v<T, std::shared_ptr<Protocol::Serialization::SerializableNWType>>)
                return v ? v->ToString() : std::string();
            else
                return ScalarText(v);
        },
        value);
}

}  // namespace TQNetwork::Entities::Data
