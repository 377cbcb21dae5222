#pragma once
// The look applier the built-in cars carry until the garage's own look component replaces it:
// it changes nothing and remembers what it was asked to wear.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "race/ports/CarLooks.h"

namespace Vexor::Drivora2 {

/// Records every look change in order ("Body 3", "Rim 1 20 21", ...) and the ids last applied.
class CarLookRecorder final : public CarGarageCustomize {
public:
    CarLookRecorder() = default;
    CarLookRecorder(const CarLookRecorder&) = default;

    /// The changes asked for, in order.
    std::vector<std::string> calls;

    void ForceChangeBody(std::int64_t paintId) override { Record("Body", {paintId}); }
    void ForceChangePattern(std::int64_t patternId) override { Record("Pattern", {patternId}); }
    void ForceChangeHood(std::int64_t paintHoodId) override { Record("Hood", {paintHoodId}); }
    void ForceChangeRoof(std::int64_t paintRoofId) override { Record("Roof", {paintRoofId}); }
    void ForceChangeRim(std::int64_t carID, std::int64_t rimId, std::int64_t rimColorId, std::function<void()> onDone) override {
        Record("Rim", {carID, rimId, rimColorId});
        if (onDone) onDone();
    }
    void ForceChangeWing(std::int64_t carID, std::int64_t wingId, std::function<void()> onSuccess) override {
        Record("Wing", {carID, wingId});
        if (onSuccess) onSuccess();
    }

private:
    void Record(const char* what, std::initializer_list<std::int64_t> ids) {
        std::string entry = what;
        for (std::int64_t id : ids) entry += " " + std::to_string(id);
        calls.push_back(std::move(entry));
    }
};

}  // namespace Vexor::Drivora2
