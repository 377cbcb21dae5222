/*
 * Looks up keys in parsed JSON and checks the kind and range of their values. The typed reads go
 * through At, which separates a wrong container from an absent key, and then check the value or
 * hand it to AsLong, AsInt or AsText. Their failures end in Fail, so the error text names the key.
 * The ReadIfPresent overloads take another path, through the strict ValueReader.
 */
#include "app/common/JsonFields.h"

#include <limits>

#include "app/common/RecordReader.h"

namespace Vexor::Drivora2 {
namespace {

// Being noreturn, it lets the checks stand as plain statements: At dereferences its iterator right
// after one. Fail("level", "is missing") gives the message "level" is missing, with the quotes.
[[noreturn]] void Fail(std::string_view what, std::string_view problem) {
    throw JsonFieldError("\"" + std::string(what) + "\" " + std::string(problem));
}

}  // namespace

bool JsonFields::Has(const Engine::Json& object, std::string_view key) { return object.is_object() && object.contains(key); }

// The result refers into `object`, so it must not be used after that object is destroyed or the
// value is removed.
const Engine::Json& JsonFields::At(const Engine::Json& object, std::string_view key) {
    if (!object.is_object()) Fail(key, "is read from a value that is not an object");
    const auto it = object.find(key);
    if (it == object.end()) Fail(key, "is missing");
    return *it;
}

std::int64_t JsonFields::AsLong(const Engine::Json& value, std::string_view what) {
    // Unsigned values are tested first because the later is_number_integer check accepts them too,
    // and a plain conversion would turn 9223372036854775808 into a negative number.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail(what, "does not fit 64 bits");
        return static_cast<std::int64_t>(u);
    }
    // A number written with a fraction is refused even when it is whole: 1.0 is not an integer
    // here.
    if (!value.is_number_integer()) Fail(what, "is not an integer");
    return value.get<std::int64_t>();
}

// Narrows only after AsLong has accepted the value, so 2147483648 passes the 64-bit check and
// fails here instead of wrapping.
std::int32_t JsonFields::AsInt(const Engine::Json& value, std::string_view what) {
    const std::int64_t v = AsLong(value, what);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) Fail(what, "does not fit 32 bits");
    return static_cast<std::int32_t>(v);
}

std::string JsonFields::AsText(const Engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return Engine::DumpJson(value);
}

std::int64_t JsonFields::Long(const Engine::Json& object, std::string_view key) { return AsLong(At(object, key), key); }

std::int32_t JsonFields::Int(const Engine::Json& object, std::string_view key) { return AsInt(At(object, key), key); }

bool JsonFields::Bool(const Engine::Json& object, std::string_view key) {
    const Engine::Json& v = At(object, key);
    if (!v.is_boolean()) Fail(key, "is not a boolean");
    return v.get<bool>();
}

std::string JsonFields::String(const Engine::Json& object, std::string_view key) {
    const Engine::Json& v = At(object, key);
    if (!v.is_string()) Fail(key, "is not a string");
    return v.get<std::string>();
}

std::string JsonFields::Text(const Engine::Json& object, std::string_view key) { return AsText(At(object, key)); }

const Engine::Json& JsonFields::Array(const Engine::Json& object, std::string_view key) {
    const Engine::Json& v = At(object, key);
    if (!v.is_array()) Fail(key, "is not an array");
    return v;
}

const Engine::Json& JsonFields::Object(const Engine::Json& object, std::string_view key) {
    const Engine::Json& v = At(object, key);
    if (!v.is_object()) Fail(key, "is not an object");
    return v;
}

namespace {

/// A key read as the replies' records read it: absent keeps the member.
template <typename T>
void ReadPresent(const Engine::Json& object, std::string_view key, T& member) {
    using Vexor::Utilities::JsonForm::ReadPolicy;
    Vexor::Utilities::JsonForm::ValueReader(ReadPolicy::Strict, key).ReadKey(object, key, member, true);
}

}  // namespace

// ReadPresent is local to this source file, so a further member type needs its own overload,
// declared in the header and defined here.
void JsonFields::ReadIfPresent(const Engine::Json& object, std::string_view key, std::int32_t& member) { ReadPresent(object, key, member); }
void JsonFields::ReadIfPresent(const Engine::Json& object, std::string_view key, std::int64_t& member) { ReadPresent(object, key, member); }
void JsonFields::ReadIfPresent(const Engine::Json& object, std::string_view key, bool& member) { ReadPresent(object, key, member); }
void JsonFields::ReadIfPresent(const Engine::Json& object, std::string_view key, float& member) { ReadPresent(object, key, member); }
void JsonFields::ReadIfPresent(const Engine::Json& object, std::string_view key, std::string& member) { ReadPresent(object, key, member); }

}  // namespace Vexor::Drivora2
