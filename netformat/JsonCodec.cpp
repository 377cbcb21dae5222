// JSON texts to lenient objects and arrays, and objects and arrays to JSON texts.
#include <charconv>
#include <exception>
#include <limits>

#include "engine/platform/Json.h"
#include "netformat/ClassRecords.h"
#include "netformat/DefaultNWDataSerializer.h"
#include "netformat/NWErrors.h"
#include "netformat/NWObjectLite.h"

namespace TQNetwork::Protocol::Serialization {

using namespace Entities::Data;
using namespace Exceptions;
using Engine::Json;

namespace {

// Builds lenient objects and arrays straight from the parser's events.
class JsonBuilder {
public:
    // With `wantArray` set the root must be an array, otherwise an object. A wrong root fails in
    // start_object, start_array or Emit.
    explicit JsonBuilder(bool wantArray) : wantArray(wantArray) {}

    bool null() { return Emit({NWDataType::NULL_VALUE}); }
    bool boolean(bool v) { return Emit({NWDataType::BOOL, v}); }
    // The smallest fitting type wins: -5 becomes an INT, -2147483649 a LONG.
    bool number_integer(std::int64_t v) {
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return Emit({NWDataType::INT, static_cast<std::int32_t>(v)});
        return Emit({NWDataType::LONG, v});
    }
    // Two limits decide the type: 2147483647 is still an INT, 2147483648 becomes a LONG, and
    // 9223372036854775808 is refused because it exceeds the signed 64-bit range.
    bool number_unsigned(std::uint64_t v) {
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return Emit({NWDataType::INT, static_cast<std::int32_t>(v)});
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Emit({NWDataType::LONG, static_cast<std::int64_t>(v)});
        return TooBig(std::to_string(v));
    }
    bool number_float(double v, const std::string& text) {
        // The parser also reports integers too big for 64 bits as floats; only a point or an exponent makes a DOUBLE.
        if (text.find_first_of(".eE") == std::string::npos) return TooBig(text);
        return Emit({NWDataType::DOUBLE, v});
    }
    bool string(std::string& v) { return Emit({NWDataType::UTF_STRING, std::move(v)}); }
    bool binary(Json::binary_t&) { return Fail(FormatError("Can't decode JSON: binary values are not JSON")); }
    bool start_object(std::size_t) {
        if (stack.empty() && wantArray) return Fail(FormatError("Can't decode NWArray: the JSON text is not an array"));
        if (!Deeper()) return false;
        stack.push_back(Frame{std::make_shared<NWObjectLite>(), nullptr, {}});
        return true;
    }
    // The key waits in its own frame until the value arrives. In {"a":{"b":1}} the outer frame
    // keeps "a" while the inner object is built, and end_object then stores that object under it.
    bool key(std::string& k) {
        stack.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        // The object must be taken out before the pop, since Emit has to see the parent frame on
        // top. An empty stack after the pop means the root has closed; an empty root stays an
        // empty object.
        std::shared_ptr<NWObjectLite> object = std::move(stack.back().object);
        stack.pop_back();
        if (stack.empty()) {
            resultObject = std::move(object);
            return true;
        }
        // An object without members inside the text reads as null.
        if (object->Size() == 0) return Emit({NWDataType::NULL_VALUE});
        return Emit({NWDataType::NW_OBJECT, std::shared_ptr<NWObject>(std::move(object))});
    }
    bool start_array(std::size_t) {
        if (stack.empty() && !wantArray) return Fail(FormatError("Can't decode NWObject: the JSON text is not an object"));
        if (!Deeper()) return false;
        stack.push_back(Frame{nullptr, std::make_shared<NWArrayLite>(), {}});
        return true;
    }
    bool end_array() {
        // Same order as in end_object, but an empty nested array is kept as an array.
        std::shared_ptr<NWArrayLite> array = std::move(stack.back().array);
        stack.pop_back();
        if (stack.empty()) {
            resultArray = std::move(array);
            return true;
        }
        return Emit({NWDataType::NW_ARRAY, std::shared_ptr<NWArray>(std::move(array))});
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) { return Fail(FormatError(e.what())); }

    // Called by Parse once the parser has stopped. It throws the error stored by Fail with its own
    // type, or a general FormatError when none was stored.
    void Rethrow() const {
        if (error) std::rethrow_exception(error);
        throw FormatError("Can't decode JSON");
    }

    // Just one of the two results is set after a successful parse, chosen by `wantArray`.
    std::shared_ptr<NWObjectLite> resultObject;
    std::shared_ptr<NWArrayLite> resultArray;

private:
    // One open container. Either `object` or `array` is set, and Emit tells them apart by testing
    // `object`; `key` matters for objects alone.
    struct Frame {
        std::shared_ptr<NWObjectLite> object;
        std::shared_ptr<NWArrayLite> array;
        std::string key;
    };

    // Puts a finished value into the innermost open container. With no container open the value is
    // itself the root, as in the text 12, and that is refused.
    bool Emit(NWDataWrapper cell) {
        if (stack.empty())
            return Fail(FormatError(wantArray ? "Can't decode NWArray: the JSON text is not an array"
                                              : "Can't decode NWObject: the JSON text is not an object"));
        Frame& top = stack.back();
        if (top.object)
            top.object->Put(top.key, std::move(cell));
        else
            top.array->Add(std::move(cell));
        return true;
    }
    // Tested before the push, so exactly kMaxDepth containers may be open at once. The writers
    // below allow the same number of levels.
    bool Deeper() {
        if (static_cast<int>(stack.size()) < DefaultNWDataSerializer::kMaxDepth) return true;
        return Fail(
            FormatError("Can't decode JSON: nesting is deeper than " + std::to_string(DefaultNWDataSerializer::kMaxDepth) + " levels"));
    }
    bool TooBig(const std::string& text) {
        return Fail(TypeMismatchError("Can't decode JSON: the integer " + text + " does not fit 64 bits"));
    }
    // A template, so that make_exception_ptr keeps the concrete error type for Rethrow. The first
    // error stays, and the returned false tells the parser to stop.
    template <typename E>
    bool Fail(const E& e) {
        if (!error) error = std::make_exception_ptr(e);
        return false;
    }

    bool wantArray;
    // The open containers from the root to the innermost one.
    std::vector<Frame> stack;
    std::exception_ptr error;
};

void CheckLength(std::string_view json, const char* what) {
    // The shortest usable texts, {} and [], have two characters. Shorter input gives an
    // InvalidOperationError instead of the parser's FormatError.
    if (json.size() <= 1)
        throw InvalidOperationError(std::string("Can't decode ") + what +
                                    ": JSON String is too short. Len: " + std::to_string(json.size()));
}

JsonBuilder Parse(std::string_view json, bool wantArray) {
    JsonBuilder builder(wantArray);
    // sax_parse returns false as soon as a handler does, so past this line the wanted result is
    // set.
    if (!Json::sax_parse(json.begin(), json.end(), &builder)) builder.Rethrow();
    return builder;
}

// A float as the double its shortest text names, so 0.1f is written 0.1.
double WideFloat(float v) {
    // Plain widening would turn 0.1f into 0.10000000149011612. Printing the shortest float text
    // and reading it back as a double gives 0.1. The text is not null-terminated, so `end` has to
    // mark where it stops.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = v;
    std::from_chars(text, end, d);
    return d;
}

Json ToJsonValue(const NWValue& value, int depth);

// `depth` is the level of this object, with the root at 1. Exceeding the limit throws, which also
// bounds the recursion between this function, ArrayToJson and ToJsonValue.
Json ObjectToJson(const NWObject& object, int depth) {
    if (depth > DefaultNWDataSerializer::kMaxDepth)
        throw NWError("Can't write JSON: nesting is deeper than " + std::to_string(DefaultNWDataSerializer::kMaxDepth) + " levels");
    Json out = Json::object();
    // Members get the object's own depth, as ToJsonValue adds one just for nested containers. If a
    // key came twice, the later entry would replace the earlier one.
    for (const NWEntry& e : object.Entries()) out[e.key.Str()] = ToJsonValue(e.cell.Data(), depth);
    return out;
}

Json ArrayToJson(const NWArray& array, int depth) {
    if (depth > DefaultNWDataSerializer::kMaxDepth)
        throw NWError("Can't write JSON: nesting is deeper than " + std::to_string(DefaultNWDataSerializer::kMaxDepth) + " levels");
    Json out = Json::array();
    for (const NWDataWrapper& cell : array) out.push_back(ToJsonValue(cell.Data(), depth));
    return out;
}

// Picks the JSON form by the C++ type held, not by the cell's type code, so the exact type is lost
// in the text: a BYTE 5 is written as 5 and reads back as an INT.
Json ToJsonValue(const NWValue& value, int depth) {
    return std::visit(
        [depth](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            // The order of the branches matters: float and the byte types are arithmetic too, so
            // they must be caught before the general arithmetic branch.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, float>)
                return WideFloat(v);
            else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>)
                return static_cast<int>(v);
            else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, std::vector<float>>) {
                Json out = Json::array();
                for (const float f : v) out.push_back(WideFloat(f));
                return out;
            } else if constexpr (std::is_same_v<T, std::vector<std::int8_t>>) {
                Json out = Json::array();
                for (const std::int8_t b : v) out.push_back(static_cast<int>(b));
                return out;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<ByteArray>>) {
                // An empty pointer becomes JSON null, here and in the three branches below; an
                // empty buffer becomes [].
                if (!v) return nullptr;
                Json out = Json::array();
                for (const std::uint8_t b : v->Bytes()) out.push_back(static_cast<int>(b));
                return out;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<NWArray>>) {
                return v ? ArrayToJson(*v, depth + 1) : Json(nullptr);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<NWObject>>) {
                return v ? ObjectToJson(*v, depth + 1) : Json(nullptr);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<SerializableNWType>>) {
                // A record is first turned into an object and then written like a nested one, both
                // at the next level.
                return v ? ObjectToJson(*detail::RecordToObject(NWValue(v), depth + 1), depth + 1) : Json(nullptr);
            } else {
                // The remaining types are vectors. The cast gives a plain bool for vector<bool>,
                // whose elements may be proxy objects.
                Json out = Json::array();
                for (const auto& e : v) out.push_back(static_cast<typename T::value_type>(e));
                return out;
            }
        },
        value);
}

}  // namespace

// The result is an NWObjectLite behind the base pointer and is not null, because Parse throws on
// failure.
std::shared_ptr<NWObject> DefaultNWDataSerializer::Json2Object(std::string_view json) const {
    CheckLength(json, "NWObject");
    return Parse(json, false).resultObject;
}

std::shared_ptr<NWArray> DefaultNWDataSerializer::Json2Array(std::string_view json) const {
    CheckLength(json, "NWArray");
    return Parse(json, true).resultArray;
}

// The root counts as level 1, matching the parser's depth count.
std::string DefaultNWDataSerializer::Object2Json(const NWObject& object) const { return Engine::DumpJson(ObjectToJson(object, 1)); }

std::string DefaultNWDataSerializer::Array2Json(const NWArray& array) const { return Engine::DumpJson(ArrayToJson(array, 1)); }

}  // namespace TQNetwork::Protocol::Serialization
