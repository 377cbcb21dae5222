#pragma once
// The backend's answer to a request, and reading its data.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/objects/TypeName.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

/// Reply data read as a JSON object tree.
struct JObject {
    Engine::Json value;
    const Engine::Json* operator->() const { return &value; }
    const Engine::Json& operator[](std::string_view key) const { return value.at(key); }
};

/// Reply data read as a JSON array tree.
struct JArray {
    Engine::Json value;
    const Engine::Json* operator->() const { return &value; }
    const Engine::Json& operator[](std::size_t index) const { return value.at(index); }
};

/// Reply data that does not fit the type asked for.
class WSParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
/// Turns the JSON of reply data into a T; throws when it does not fit. Typed records use their
/// from_json (keys matched to member names). Trees are moved, never copied.
template <typename T>
struct WSDataReader {
    static T Read(Engine::Json&& j) { return j.get<T>(); }
};
template <>
struct WSDataReader<Engine::Json> {
    static Engine::Json Read(Engine::Json&& j) { return std::move(j); }
};
template <>
struct WSDataReader<JObject> {
    static JObject Read(Engine::Json&& j) {
        if (!j.is_object()) throw WSParseError("the data is not a JSON object");
        return {std::move(j)};
    }
};
template <>
struct WSDataReader<JArray> {
    static JArray Read(Engine::Json&& j) {
        if (!j.is_array()) throw WSParseError("the data is not a JSON array");
        return {std::move(j)};
    }
};
template <>
struct WSDataReader<bool> {
    static bool Read(Engine::Json&& j) {
        if (!j.is_boolean()) throw WSParseError("the data is not a boolean");
        return j.get<bool>();
    }
};
}  // namespace detail

/// Operations every backend reply offers.
class IWSResponse {
public:
    virtual ~IWSResponse() = default;
    /// True when the backend accepted the request.
    virtual bool IsSuccess() const = 0;
    /// The backend's failure code.
    virtual int GetErrorCode() const = 0;
};

/// The reply envelope {result, errorCode, data}.
class WSBaseResponse : public IWSResponse {
public:
    bool result = false;
    int errorCode = 0;
    std::string data;  // bytes: UTF-8 JSON when result is true, an error text otherwise

    /// Reads the acknowledgement's object; nullopt when it is not an object with a boolean "result".
    /// "data" may be binary, base64 text, or (from lenient servers) plain JSON.
    static std::optional<WSBaseResponse> FromReply(const Engine::Json& reply);

    bool IsSuccess() const override { return result; }
    int GetErrorCode() const override { return errorCode; }
    /// The data as UTF-8 text.
    std::string GetErrorMessage() const { return DataText(); }
    /// The data as UTF-8 text; a UTF-8 or UTF-16 byte-order mark selects the encoding and is dropped.
    std::string DataText() const;

    /// The data as a T: JObject, JArray, Engine::Json, bool, or a record or list of records
    /// with from_json. Throws (WSParseError or a JSON error) when the data does not fit, also
    /// when it nests deeper than the connection's bound (MaxDataDepth).
    template <typename T>
    T ParseData() const {
        Engine::Log::Info("WSBaseResponse parse to <{0}>", Engine::ShortTypeName<T>());
        return detail::WSDataReader<T>::Read(ReadData());
    }
    /// Levels of arrays and objects reply data may nest: the Socket.IO client's bound on packets.
    static int MaxDataDepth();

private:
    /// The data's JSON tree; throws WSParseError when it is not JSON or nests too deep.
    Engine::Json ReadData() const;
};

}  // namespace Vexor::Drivora2
