#pragma once
// Checked reading of track JSON: every fault throws std::invalid_argument that starts with the JSON
// path of the value ("Nodes[3].Position: is not a finite number").
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2::TrackJson {

/// Throws std::invalid_argument "{where}: {what}".
[[noreturn]] void Fault(const std::string& where, const std::string& what);
/// The member `key` of the object `j` found at `where`; faults when `j` is no object or lacks it.
const Engine::Json& Member(const Engine::Json& j, const char* key, const std::string& where);
/// A number that is finite as a float.
float Number(const Engine::Json& j, const std::string& where);
/// A JSON integer within the 32-bit range.
int Integer(const Engine::Json& j, const std::string& where);
/// true or false.
bool Flag(const Engine::Json& j, const std::string& where);
/// A text.
std::string Name(const Engine::Json& j, const std::string& where);
/// A list.
const Engine::Json& List(const Engine::Json& j, const std::string& where);
/// A vector as track and road files write it: [x, y, z], each a number finite as a float.
Engine::Vector3 Vector(const Engine::Json& j, const std::string& where);
/// A rotation as track files write it: [x, y, z, w], made unit length; faults one whose length
/// overflows a float.
Engine::Quaternion Rotation(const Engine::Json& j, const std::string& where);

}  // namespace Vexor::Drivora2::TrackJson
