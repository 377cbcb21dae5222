#pragma once
// The rim and wing catalogues of the garage configuration: lists of item ids over the item
// catalogue, whose configurations they find.
#include <cstdint>
#include <vector>

#include "core/base/SingletonDataAsset.h"
#include "items/EquipmentConfigs.h"

namespace Vexor::Drivora2 {

/// The rims the garage offers.
class CarRimSO : public Vexor::Lib::SingletonDataAsset<CarRimSO> {
public:
    std::vector<std::int32_t> Array_RimConfig;  // item ids of rims

    /// The rims, in list order (ids the item catalogue holds as no rim are left out).
    std::vector<WheelConfig*> Rims() const;
    /// The first rim of the list with that id, or nullptr.
    WheelConfig* GetCarRimConfig(std::int64_t id) const;
    /// Reads {"Array_RimConfig": [ids]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

/// The wings the garage offers.
class WingSpoilerSO : public Vexor::Lib::SingletonDataAsset<WingSpoilerSO> {
public:
    std::vector<std::int32_t> Array_WingConfig;  // item ids of wings

    /// The wings, in list order (ids the item catalogue holds as no wing are left out).
    std::vector<WingSpoilerConfig*> Wings() const;
    /// The first wing of the list with that id; otherwise the error "Don't exist Wing with ID: "
    /// and the id, and nullptr.
    WingSpoilerConfig* GetWingConfig(std::int64_t id) const;
    /// Reads {"Array_WingConfig": [ids]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

}  // namespace Vexor::Drivora2
