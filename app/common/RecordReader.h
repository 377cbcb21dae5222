#pragma once
// Reading a record from a parsed JSON value through its field list, the one that also writes it:
//     static void Fields(auto& self, auto&& field) { field("sv", self.sv); field("note", self.note, JsonForm::kOptional); }
// The caller picks how strict the read is:
// - Strict (backend replies): every listed key must be there unless marked kOptional, each of its
//   field's kind; a fault is a JsonFieldError naming the key ("\"level\" is not an integer").
// - KeepDefault (data assets): an absent key keeps the field's default; a value of another kind
//   is a JsonFieldError naming the key.
// - Located (track and road files): as Strict for absent keys, but a fault is std::invalid_argument
//   that starts with the value's JSON path ("LevelTrack.MainTrack.Points[3].Position.x: ...").
// - KeepOnWrongKind (remote configuration): an absent key keeps the field's value, and so does a
//   value of another kind, which is logged as a warning naming the key; a faulty list element
//   keeps its default.
// A key the record does not list is ignored under every policy.
//
// A record may check what it read in `void AfterRead(ValueReader&)`, failing through FailAt.
//
// Field kinds: booleans, 32- and 64-bit integers (range checked), floats and doubles, texts,
// date-times and Base64 bytes as the save files write them, enumerations (a member's name or its
// number; in track files its number only), lists, optional values (absent or null gives none),
// shared records, engine vectors and rotations ({"x", "y", "z"(, "w")}, each component optional;
// or, marked kList, [x, y, z(, w)]),
// records, and types that read themselves (a from_json or a static FromJson of their own).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/common/JsonFields.h"
#include "app/common/JsonWrapper.h"
#include "core/base/EnumText.h"
#include "engine/platform/Json.h"

namespace Vexor::Utilities::JsonForm {

/// How strictly a record is read from a parsed value; see the top of this file.
enum class ReadPolicy : std::uint8_t { Strict, KeepDefault, Located, KeepOnWrongKind };

template <typename T>
struct IsSharedPointer : std::false_type {};
template <typename T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

/// What is wrong with a value.
enum class Fault : std::uint8_t {
    Missing,
    NotObject,
    NotList,
    NotInteger,
    Beyond32Bits,
    Beyond64Bits,
    NotBoolean,
    NotString,
    NotNumber,
    NotFinite,
    NoMember,
};

/// Reads parsed JSON values into fields under one policy, keeping the name or path of the value
/// being read for the errors.
class ValueReader {
public:
    /// `root` names the whole value in errors: "the reply" or a JSON path's start ("LevelTrack");
    /// a file's paths may start at its top keys instead (`rootStartsPath` false: "Nodes[3].Name",
    /// and "track: has no ID").
    ValueReader(ReadPolicy policy, std::string_view root, bool rootStartsPath = true) : policy(policy), root(root) {
        if (policy == ReadPolicy::Located && rootStartsPath) path = root;
    }

    template <typename T>
    void Read(const Engine::Json& json, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) Fail(Fault::NotBoolean);
            value = json.get<bool>();
        } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
            value = static_cast<T>(Integer(json, sizeof(T) == 4));
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            if (!json.is_number()) Fail(Fault::NotNumber);
            value = json.get<T>();
            if (policy == ReadPolicy::Located && !IsFinite(value)) Fail(Fault::NotFinite);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = Text(json);
        } else if constexpr (std::is_enum_v<T>) {
            value = Member<T>(json);
        } else if constexpr (std::is_same_v<T, Engine::Json>) {
            value = json;
        } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
            if (!json.is_string()) Fail(Fault::NotString);
            value = ParseDateTime(json.get_ref<const std::string&>(), Name());
        } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
            if (!json.is_string()) Fail(Fault::NotString);
            value = FromBase64(json.get_ref<const std::string&>(), Name());
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                value.reset();
            } else {
                typename T::value_type read{};
                Read(json, read);
                value = std::move(read);
            }
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) Fail(Fault::NotList);
            T read;
            read.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                const std::size_t mark = Enter({}, i);
                ReadOrKeep(json[i], read.emplace_back());
                Leave(mark);
            }
            value = std::move(read);
        } else if constexpr (IsSharedPointer<T>::value) {
            auto read = std::make_shared<typename T::element_type>();
            Read(json, *read);
            value = std::move(read);
        } else if constexpr (Record<T> || OuterRecord<T>) {
            if (!json.is_object()) Fail(Fault::NotObject);
            VisitFields(value, [&](const char* name, auto& member, auto&&... marks) {
                ReadKey<kMarked<ListKey, decltype(marks)...>>(json, name, member, kMarked<OptionalKey, decltype(marks)...>);
            });
            if constexpr (requires { value.AfterRead(*this); }) value.AfterRead(*this);
        } else if constexpr (SelfWritten<T>) {
            value = T::FromJson(json);
        } else {
            value = json.get<T>();
        }
    }

    /// The value of `name` in `object` into `member` (in its list form when `asList`); an absent key
    /// keeps the member, or faults when neither the policy, `optional` nor an optional member allows it.
    template <bool asList = false, typename T>
    void ReadKey(const Engine::Json& object, std::string_view name, T& member, bool optional) {
        const auto it = object.find(name);
        if (it == object.end()) {
            if (!optional && !IsOptional<T>::value && !KeepsAbsent()) FailMissing(name);
            return;
        }
        ReadNamed<asList>(*it, name, member);
    }
    /// `value`, named `name` in errors, into `member` (in its list form when `asList`).
    template <bool asList = false, typename T>
    void ReadNamed(const Engine::Json& value, std::string_view name, T& member) {
        const std::size_t mark = Enter(name, 0);
        if constexpr (asList)
            ReadList(value, member);
        else
            ReadOrKeep(value, member);
        Leave(mark);
    }
    /// A vector or rotation (or an optional one) from the list of its components; a fault in a
    /// component names its index ("Position[2]").
    template <typename T>
    void ReadList(const Engine::Json& json, T& value) {
        if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                value.reset();
            } else {
                typename T::value_type read{};
                ReadList(json, read);
                value = read;
            }
        } else {
            std::size_t count = 0;
            VisitFields(value, [&count](const char*, float&, auto&&...) { ++count; });
            if (!json.is_array() || json.size() != count) Fail(count == 3 ? "is not three numbers" : "is not four numbers");
            std::size_t i = 0;
            VisitFields(value, [&](const char*, float& component, auto&&...) {
                const std::size_t mark = Enter({}, i);
                Read(json[i++], component);
                Leave(mark);
            });
        }
    }

    /// Read, except that under KeepOnWrongKind a fault keeps `value` as it was and is logged.
    template <typename T>
    void ReadOrKeep(const Engine::Json& json, T& value) {
        if constexpr (!std::is_copy_constructible_v<T> || !std::is_move_assignable_v<T>) {
            Read(json, value);
        } else if (policy != ReadPolicy::KeepOnWrongKind) {
            Read(json, value);
        } else {
            ReadKeeping(json, value);
        }
    }
    /// ReadOrKeep under KeepOnWrongKind: reads a copy, kept only when it reads whole.
    template <typename T>
    void ReadKeeping(const Engine::Json& json, T& value) {
        const std::size_t depth = keys.size();
        T read = value;
        try {
            Read(json, read);
        } catch (const Vexor::Drivora2::JsonFieldError& e) {
            keys.resize(depth);
            Kept(e.what());
            return;
        }
        value = std::move(read);
    }

    /// Throws the policy's error with `problem` said of the value of `name` in the record being read
    /// (a record's AfterRead checks its fields with it).
    [[noreturn]] void FailAt(std::string_view name, std::string_view problem);
    /// Throws the policy's error for `fault` of the value being read.
    [[noreturn]] void Fail(Fault fault) const;
    /// Throws the policy's error with `problem` said of the value being read.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    /// The key (or, in track files, the path) of the value being read.
    std::string_view Name() const { return policy == ReadPolicy::Located ? Where() : keys.empty() ? root : keys.back(); }
    /// Located: the path of the value being read, or the root's name at the top of a file.
    std::string_view Where() const { return path.empty() ? root : std::string_view(path); }
    bool KeepsAbsent() const { return policy == ReadPolicy::KeepDefault || policy == ReadPolicy::KeepOnWrongKind; }
    /// Logs the fault of a value that keeps what it was.
    void Kept(std::string_view problem) const;
    std::int64_t Integer(const Engine::Json& json, bool thirtyTwoBits) const;
    std::string Text(const Engine::Json& json) const;
    [[noreturn]] void FailMissing(std::string_view name) const;
    [[noreturn]] void FailUnknown(std::int64_t number) const;
    static bool IsFinite(double value);

    template <typename E>
    E Member(const Engine::Json& json) const {
        if (policy == ReadPolicy::Located) {
            // Track files give a member by its number only.
            const std::int64_t number = Integer(json, true);
            if (Vexor::Utilities::EnumName(static_cast<E>(number)).empty()) FailUnknown(number);
            return static_cast<E>(number);
        }
        if (json.is_string()) {
            const std::string& name = json.get_ref<const std::string&>();
            const std::optional<E> member =
                KeepsAbsent() ? Vexor::Drivora2::EnumFromNameIgnoringCase<E>(name) : Vexor::Utilities::EnumFromName<E>(name);
            if (!member) KeepsAbsent() ? Fail("names no member: " + name) : Fail(Fault::NoMember);
            return *member;
        }
        const E member = static_cast<E>(Integer(json, true));
        if (!KeepsAbsent() && Vexor::Utilities::EnumName(member).empty()) Fail(Fault::NoMember);
        return member;
    }

    /// Enters the value of a key (`name`) or of a list element (`name` empty, at `index`); gives
    /// the mark that Leave returns to.
    std::size_t Enter(std::string_view name, std::size_t index);
    void Leave(std::size_t mark) {
        if (policy == ReadPolicy::Located)
            path.resize(mark);
        else
            keys.pop_back();
    }

    ReadPolicy policy;
    std::string path;                    // Located: the JSON path of the value being read
    std::string_view root;               // the others: the name of the whole value
    std::vector<std::string_view> keys;  // the others: the key of each value entered
};

/// A record (or any field kind) read from `json` under `policy`; `root` names the value in errors
/// (see ValueReader's constructor for `rootStartsPath`).
template <typename T>
T ReadValue(const Engine::Json& json, ReadPolicy policy, std::string_view root, bool rootStartsPath = true) {
    T value{};
    ValueReader(policy, root, rootStartsPath).ReadOrKeep(json, value);
    return value;
}
/// As ReadValue, into a value that keeps what the JSON does not give.
template <typename T>
void ReadInto(const Engine::Json& json, T& value, ReadPolicy policy, std::string_view root, bool rootStartsPath = true) {
    ValueReader(policy, root, rootStartsPath).ReadOrKeep(json, value);
}

}  // namespace Vexor::Utilities::JsonForm
