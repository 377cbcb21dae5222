/*
 * Checks JSON values as they are converted and words the errors when they don't fit. The read
 * policy decides the form: under Located an error is an invalid_argument that starts with the
 * place reached so far, otherwise a JsonFieldError that names a key or the root. Enter keeps that
 * position up to date, so it has to run before a nested value is read for the error to name the
 * right spot.
 */
#include "app/common/RecordReader.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace Vexor::Utilities::JsonForm {
namespace {

/// What a fault says of a value under the key-naming policies, and under Located.
struct FaultText {
    const char* named;
    const char* located;
};
// Indexed by the number of the Fault, so the rows must stay in the order of that enumeration.
constexpr FaultText kFaultTexts[] = {
    {"is missing", "is missing"},
    {"is not an object", "is not an object"},
    {"is not an array", "is not a list"},
    {"is not an integer", "is not an integer"},
    {"does not fit 32 bits", "is out of range"},
    {"does not fit 64 bits", "is out of range"},
    {"is not a boolean", "is not true or false"},
    {"is not a string", "is not a text"},
    {"is not a number", "is not a number"},
    {"is not a finite number", "is not a finite number"},
    {"names no member of its enumeration", "names no member of its enumeration"},
};

}  // namespace

void ValueReader::Fail(Fault fault) const {
    const FaultText& text = kFaultTexts[static_cast<std::size_t>(fault)];
    Fail(policy == ReadPolicy::Located ? text.located : text.named);
}

// Throws under every policy, so callers rely on it not returning. With keys entered the innermost
// one is named, as in "sv" is not an integer; with none, the root.
void ValueReader::Fail(std::string_view problem) const {
    if (policy == ReadPolicy::Located) throw std::invalid_argument(std::string(Where()) + ": " + std::string(problem));
    if (keys.empty()) throw Vexor::Drivora2::JsonFieldError(std::string(root) + " " + std::string(problem));
    throw Vexor::Drivora2::JsonFieldError("\"" + std::string(keys.back()) + "\" " + std::string(problem));
}

// The absent key has not been entered, so it is passed by name; under Located the place given is
// that of the object lacking it.
void ValueReader::FailMissing(std::string_view name) const {
    if (policy == ReadPolicy::Located) throw std::invalid_argument(std::string(Where()) + ": has no " + std::string(name));
    throw Vexor::Drivora2::JsonFieldError("\"" + std::string(name) + "\" is missing");
}

// Logs and returns instead of throwing, so reading goes on.
void ValueReader::Kept(std::string_view problem) const {
    Engine::Log::Warning("[JSON] {0}: {1}; the value stays", std::string(root), std::string(problem));
}

void ValueReader::FailUnknown(std::int64_t number) const { Fail(std::to_string(number) + " is unknown"); }

void ValueReader::FailAt(std::string_view name, std::string_view problem) {
    // The returned mark can be dropped because Fail throws, so there is no path to restore here.
    Enter(name, 0);
    Fail(problem);
}

std::int64_t ValueReader::Integer(const Engine::Json& json, bool thirtyTwoBits) const {
    // Unsigned numbers are tested first, since one above the signed 64-bit maximum would turn
    // negative in the signed read below.
    if (json.is_number_unsigned()) {
        const auto u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail(Fault::Beyond64Bits);
    } else if (!json.is_number_integer()) {
        Fail(Fault::NotInteger);
    }
    const std::int64_t value = json.get<std::int64_t>();
    // 3000000000 passes as a 64-bit value but fails here when 32 bits are asked for.
    if (thirtyTwoBits && (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()))
        Fail(Fault::Beyond32Bits);
    return value;
}

std::string ValueReader::Text(const Engine::Json& json) const {
    if (json.is_string()) return json.get<std::string>();
    // Replies and save files take any value as its text; assets and track files take strings only.
    if (policy != ReadPolicy::Strict) Fail(Fault::NotString);
    return Vexor::Drivora2::JsonFields::AsText(json);
}

bool ValueReader::IsFinite(double value) { return std::isfinite(value); }

std::size_t ValueReader::Enter(std::string_view name, std::size_t index) {
    if (policy != ReadPolicy::Located) {
        // An unnamed element repeats the key around it, or the root at the top, so an error inside
        // a list names the list's key.
        keys.push_back(!name.empty() ? name : keys.empty() ? root : keys.back());
        return 0;
    }
    // The length before the addition, to which the path can be cut back: entering "sv" at
    // "cars[2]" makes "cars[2].sv" and returns 7.
    const std::size_t mark = path.size();
    if (!name.empty()) {
        if (!path.empty()) path += '.';
        path += name;
    } else {
        path += '[';
        path += std::to_string(index);
        path += ']';
    }
    return mark;
}

}  // namespace Vexor::Utilities::JsonForm
