// Class records: the registry of record types and their object form.
#include "netformat/ClassRecords.h"

#include <map>

#include "netformat/DefaultNWDataSerializer.h"
#include "netformat/NWArray.h"
#include "netformat/NWErrors.h"
#include "netformat/ValueText.h"

namespace TQNetwork::Protocol::Serialization {

using namespace Entities::Data;
using Exceptions::NWCodecError;
using Record = std::shared_ptr<SerializableNWType>;

namespace {

// Primary template, declared only, so asking about a type that is not a std::variant fails to
// compile. The specialization below is true when T is exactly one of the variant's alternatives;
// convertible types do not count.
template <typename T, typename Variant>
struct IsAlternative;
template <typename T, typename... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

// The map is built on the first call, so RegisterNWType also works during the static
// initialization of other files. std::less<> lets CreateNWType search by string_view without
// building a string.
std::map<std::string, std::function<Record()>, std::less<>>& Registry() {
    static std::map<std::string, std::function<Record()>, std::less<>> registry;
    return registry;
}

// Level 64 passes and level 65 throws. Besides limiting the stack, this ends the recursion when a
// record reaches itself through its own fields.
void CheckDepth(int depth) {
    if (depth > DefaultNWDataSerializer::kMaxDepth)
        throw NWCodecError("Can't convert a class record: nesting is deeper than " + std::to_string(DefaultNWDataSerializer::kMaxDepth) +
                           " levels");
}

// The C++ type held by the field picks the type code, so an int32 becomes INT and a list becomes
// NW_ARRAY even when its elements share one type. `depth` is the level of the container the cell
// will sit in; scalars add none, while a list, map or record opens level depth + 1.
NWDataWrapper FieldToCell(const NWFieldValue& field, int depth) {
    return std::visit(
        [depth](const auto& v) -> NWDataWrapper {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {NWDataType::NULL_VALUE};
            else if constexpr (std::is_same_v<T, bool>)
                return {NWDataType::BOOL, v};
            else if constexpr (std::is_same_v<T, std::uint8_t>)
                return {NWDataType::BYTE, v};
            else if constexpr (std::is_same_v<T, std::int16_t>)
                return {NWDataType::SHORT, v};
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return {NWDataType::INT, v};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return {NWDataType::LONG, v};
            else if constexpr (std::is_same_v<T, float>)
                return {NWDataType::FLOAT, v};
            else if constexpr (std::is_same_v<T, double>)
                return {NWDataType::DOUBLE, v};
            else if constexpr (std::is_same_v<T, std::string>)
                return {NWDataType::UTF_STRING, v};
            else if constexpr (std::is_same_v<T, NWFieldValue::List>) {
                CheckDepth(depth + 1);
                auto array = std::make_shared<NWArray>();
                for (const NWFieldValue& e : v) array->Add(FieldToCell(e, depth + 1));
                return {NWDataType::NW_ARRAY, std::move(array)};
            } else if constexpr (std::is_same_v<T, NWFieldValue::Map>) {
                CheckDepth(depth + 1);
                auto object = std::make_shared<NWObject>();
                for (const auto& [key, e] : v) object->Put(key, FieldToCell(e, depth + 1));
                return {NWDataType::NW_OBJECT, std::move(object)};
            } else {
                // A null record becomes a null cell here because RecordToObject throws on one. A
                // nested record is stored as NW_OBJECT, not CLASS, and CellToField recognizes it
                // again by its two marker keys.
                if (!v) return {NWDataType::NULL_VALUE};
                return {NWDataType::NW_OBJECT, detail::RecordToObject(NWValue(v), depth + 1)};
            }
        },
        field.value);
}

// Reverse of FieldToCell, chosen by the cell's type code first and by the value it holds second.
// Codes without a field form, such as the typed arrays, end at the last return as an empty field
// instead of an error.
NWFieldValue CellToField(const NWDataWrapper& cell, int depth) {
    const int code = cell.Type();
    const NWValue& value = cell.Data();
    if ((code >= 0 && code <= static_cast<int>(NWDataType::UTF_STRING)) || code == static_cast<int>(NWDataType::CLASS)) {
        return std::visit(
            [](const auto& v) -> NWFieldValue {
                using T = std::decay_t<decltype(v)>;
                // std::visit instantiates this for each alternative of NWValue, also for those no
                // field can hold. The compile-time test keeps the conversion out of those cases,
                // which yield an empty field.
                if constexpr (IsAlternative<T, NWFieldValue::Value>::value && !std::is_same_v<T, std::monostate>)
                    return NWFieldValue(v);
                else
                    return NWFieldValue();
            },
            value);
    }
    if (code == static_cast<int>(NWDataType::NW_ARRAY)) {
        const auto* array = std::get_if<std::shared_ptr<NWArray>>(&value);
        // A cell whose code says array but which holds another type or a null pointer gives an
        // empty field; the object branch below does the same.
        if (!array || !*array) return {};
        CheckDepth(depth + 1);
        NWFieldValue::List list;
        for (const NWDataWrapper& e : **array) list.push_back(CellToField(e, depth + 1));
        return list;
    }
    if (code == static_cast<int>(NWDataType::NW_OBJECT)) {
        const auto* object = std::get_if<std::shared_ptr<NWObject>>(&value);
        if (!object || !*object) return {};
        // This must come before the map conversion, or nested records would come back as plain
        // maps of "$C" and "$F". It also means that a map holding both keys is read as a record.
        // ObjectToRecord checks the depth itself.
        if (detail::IsClassRecord(**object)) return detail::ObjectToRecord(**object, depth + 1);
        CheckDepth(depth + 1);
        NWFieldValue::Map map;
        for (const NWEntry& e : (*object)->Entries()) map.emplace_back(e.key.Str(), CellToField(e.cell, depth + 1));
        return map;
    }
    return {};
}

}  // namespace

// Registering a name again replaces its factory; records already created are unaffected.
void RegisterNWType(std::string name, std::function<Record()> factory) { Registry()[std::move(name)] = std::move(factory); }

// Runs the factory on each call. An unknown name gives nullptr, which ObjectToRecord turns into
// NWCodecError.
Record CreateNWType(std::string_view name) {
    const auto& registry = Registry();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second();
}

// Tests only that the keys exist, not what they hold, so a malformed record is reported by
// ObjectToRecord instead of passing as a map.
bool detail::IsClassRecord(const NWObject& object) {
    return object.ContainsKey(DefaultNWDataSerializer::CLASS_MARKER_KEY) && object.ContainsKey(DefaultNWDataSerializer::CLASS_FIELDS_KEY);
}

// Builds "$C" with the type name and "$F" with an array holding one object per field, in GetFields
// order. A type "Point" with an int32 x of 5 gives {"$C": "Point", "$F": [{"N": "x", "V": 5}]}.
std::shared_ptr<NWObject> detail::RecordToObject(const NWValue& value, int depth) {
    const auto* held = std::get_if<Record>(&value);
    if (!held || !*held)
        throw NWCodecError("Cannot serialize object: " + Entities::Data::detail::PlainText(value) + ", type: " + NWValueKindName(value) +
                           " -- It doesn't implement the SerializableNWType interface");
    CheckDepth(depth);
    const SerializableNWType& record = **held;
    auto object = std::make_shared<NWObject>();
    object->PutUtfString(DefaultNWDataSerializer::CLASS_MARKER_KEY, record.TypeName());
    auto fields = std::make_shared<NWArray>();
    // The record object is at `depth`, its field array one level below and the field entries two
    // below. A record inside a field therefore starts three levels deeper: 1, 4, 7 and so on. The
    // 21st nested record starts at 61 and fits, while the 22nd starts at 64 and fails here, since
    // 66 exceeds 64.
    CheckDepth(depth + 2);
    for (const auto& [name, field] : record.GetFields()) {
        auto entry = std::make_shared<NWObject>();
        entry->PutUtfString(DefaultNWDataSerializer::FIELD_NAME_KEY, name);
        entry->Put(DefaultNWDataSerializer::FIELD_VALUE_KEY, FieldToCell(field, depth + 2));
        fields->AddNWObject(std::move(entry));
    }
    object->PutNWArray(DefaultNWDataSerializer::CLASS_FIELDS_KEY, std::move(fields));
    return object;
}

// Checks the markers, creates the record by name, then sets its fields in array order. A fault
// found midway throws, and the partly filled record is not returned.
Record detail::ObjectToRecord(const NWObject& object, int depth) {
    if (!IsClassRecord(object)) throw NWCodecError("The NWObject passed does not represent any serialized class.");
    CheckDepth(depth);
    const auto* name = std::get_if<std::string>(&object.GetData(DefaultNWDataSerializer::CLASS_MARKER_KEY).Data());
    if (!name) throw NWCodecError("Malformed class record: \"$C\" does not hold a type name");
    Record record = CreateNWType(*name);
    if (!record) throw NWCodecError("Cannot find type: " + *name);
    const auto* fields = std::get_if<std::shared_ptr<NWArray>>(&object.GetData(DefaultNWDataSerializer::CLASS_FIELDS_KEY).Data());
    if (!fields || !*fields) throw NWCodecError("Malformed class record of " + *name + ": \"$F\" does not hold an array");
    for (const NWDataWrapper& cell : **fields) {
        const auto* field = std::get_if<std::shared_ptr<NWObject>>(&cell.Data());
        // Both pointers are set together or stay null. A cell that is no object, a null object, a
        // missing key and a name that is not a string thus all end in the one error below, and
        // past it fieldValue can be dereferenced.
        const NWDataWrapper* fieldName = nullptr;
        const NWDataWrapper* fieldValue = nullptr;
        if (field && *field && (*field)->ContainsKey(DefaultNWDataSerializer::FIELD_NAME_KEY) &&
            (*field)->ContainsKey(DefaultNWDataSerializer::FIELD_VALUE_KEY)) {
            fieldName = &(*field)->GetData(DefaultNWDataSerializer::FIELD_NAME_KEY);
            fieldValue = &(*field)->GetData(DefaultNWDataSerializer::FIELD_VALUE_KEY);
        }
        const std::string* text = fieldName ? std::get_if<std::string>(&fieldName->Data()) : nullptr;
        if (!text) throw NWCodecError("Malformed class record of " + *name + ": a field lacks its name or value");
        record->SetField(*text, CellToField(*fieldValue, depth + 2));
    }
    return record;
}

// Depth starts at 1 because kMaxDepth counts the outermost object. A null record fails in
// RecordToObject with NWCodecError.
std::shared_ptr<NWObject> DefaultNWDataSerializer::Cs2NW(const Record& record) const { return detail::RecordToObject(NWValue(record), 1); }

Record DefaultNWDataSerializer::NW2Cs(const NWObject& object) const { return detail::ObjectToRecord(object, 1); }

}  // namespace TQNetwork::Protocol::Serialization
