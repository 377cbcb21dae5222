#pragma once
// Comparing JSON documents whose numbers may differ in their last digits.
#include <cmath>
#include <string>

#include "engine/platform/Json.h"

/// The path of the first place where `a` and `b` differ, numbers within `tolerance` counting as
/// equal; "" when they match.
inline std::string JsonDifference(const Engine::Json& a, const Engine::Json& b, double tolerance, const std::string& path = "$") {
    if (a.is_number() && b.is_number())
        return std::abs(a.get<double>() - b.get<double>()) <= tolerance ? "" : path + ": " + a.dump() + " against " + b.dump();
    if (a.type() != b.type()) return path + ": " + a.type_name() + " against " + b.type_name();
    if (a.is_array()) {
        if (a.size() != b.size()) return path + ": " + std::to_string(a.size()) + " entries against " + std::to_string(b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::string d = JsonDifference(a[i], b[i], tolerance, path + "[" + std::to_string(i) + "]"); !d.empty()) return d;
        return "";
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return path + ": " + std::to_string(a.size()) + " keys against " + std::to_string(b.size());
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key)) return path + "." + key + ": missing";
            if (std::string d = JsonDifference(value, b.at(key), tolerance, path + "." + key); !d.empty()) return d;
        }
        return "";
    }
    return a == b ? "" : path + ": " + a.dump() + " against " + b.dump();
}
