#pragma once
// The record type of the fuzz targets, so that class records named "Fuzz" in their inputs can be rebuilt.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "netformat/SerializableNWType.h"

namespace FuzzTargets {

/// A record of two fields of any kind.
struct FuzzRecord final : TQNetwork::Protocol::Serialization::SerializableNWType {
    using Value = TQNetwork::Protocol::Serialization::NWFieldValue;
    Value a, b;
    std::string TypeName() const override { return "Fuzz"; }
    std::vector<std::pair<std::string, Value>> GetFields() const override { return {{"a", a}, {"b", b}}; }
    void SetField(std::string_view name, const Value& value) override {
        if (name == "a") a = value;
        if (name == "b") b = value;
    }
};

/// Registered as "Fuzz" when the program starts.
inline const bool fuzzRecordRegistered = TQNetwork::Protocol::Serialization::RegisterNWType<FuzzRecord>("Fuzz");

}  // namespace FuzzTargets
