/*
 * Turns single JSON values into engine types, checking the kind and range of each before it is
 * converted. Callers pass the value together with its path, and Fault puts that path in front of
 * the message. Member and List hand back references into the document for further reading, while
 * Vector and Rotation are built on Number.
 */
#include "race/track/TrackJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Vexor::Drivora2::TrackJson {

using Engine::Json;

void Fault(const std::string& where, const std::string& what) { throw std::invalid_argument(where + ": " + what); }

// The result refers into `j`, so it must not outlive that document.
const Json& Member(const Json& j, const char* key, const std::string& where) {
    if (!j.is_object()) Fault(where, "is not an object");
    const auto it = j.find(key);
    if (it == j.end()) Fault(where, std::string("has no ") + key);
    return *it;
}

float Number(const Json& j, const std::string& where) {
    if (!j.is_number()) Fault(where, "is not a number");
    const float value = j.get<float>();
    // Checked after narrowing: 1e39 is a valid double but becomes infinite as a float, and is
    // refused.
    if (!std::isfinite(value)) Fault(where, "is not a finite number");
    return value;
}

int Integer(const Json& j, const std::string& where) {
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!j.is_number_integer()) Fault(where, "is not an integer");
    // Unsigned values are compared as unsigned, because reading a huge one as signed could wrap:
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()
            ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : j.get<std::int64_t>() < std::numeric_limits<int>::min() || j.get<std::int64_t>() > std::numeric_limits<int>::max())
        Fault(where, "is out of range");
    return static_cast<int>(j.get<std::int64_t>());
}

bool Flag(const Json& j, const std::string& where) {
    if (!j.is_boolean()) Fault(where, "is not true or false");
    return j.get<bool>();
}

std::string Name(const Json& j, const std::string& where) {
    if (!j.is_string()) Fault(where, "is not a text");
    return j.get<std::string>();
}

const Json& List(const Json& j, const std::string& where) {
    if (!j.is_array()) Fault(where, "is not a list");
    return j;
}

Engine::Vector3 Vector(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 3) Fault(where, "is not three numbers");
    // The three components share one path, so a fault names the vector and not the component.
    return {Number(j[0], where), Number(j[1], where), Number(j[2], where)};
}

// Components can pass one by one and still fail together: 1e20 is finite as a float, but its
// square, 1e40, is not.
Engine::Quaternion Rotation(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 4) Fault(where, "is not four numbers");
    const Engine::Quaternion q(Number(j[0], where), Number(j[1], where), Number(j[2], where), Number(j[3], where));
    // A length that overflows would scale every component to 0: no rotation at all.
    if (!std::isfinite(Engine::Quaternion::Dot(q, q))) Fault(where, "is too long to be a rotation");
    return q.normalized();
}

}  // namespace Vexor::Drivora2::TrackJson
