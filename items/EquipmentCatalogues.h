#pragma once
// The rim and wing catalogues of the garage configuration: lists of item ids over the item
// catalogue, whose configurations they find.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/content/ports/DownloadableCatalogue.h"
#include "core/base/SingletonDataAsset.h"
#include "items/EquipmentConfigs.h"

namespace Vexor::Drivora2 {

/// The rims the garage offers.
class CarRimSO : public Vexor::Lib::SingletonDataAsset<CarRimSO>, public IDownloadedCatalogue {
public:
    std::vector<std::int32_t> Array_RimConfig;  // item ids of rims

    /// The rims, in list order (ids the item catalogue holds as no rim are left out).
    std::vector<WheelConfig*> Rims() const;
    /// The first rim of the list with that id, or nullptr.
    WheelConfig* GetCarRimConfig(std::int64_t id) const;
    /// A rim of that rarity without an event key picked uniformly, or nullptr; skipping rims not on
    /// the device (requireDownloaded), unlocked ones (igroneOwned), and, with ignoreFullBlueprint,
    /// rims without a blueprint (id 0) or whose blueprint fragments the player holds in full.
    WheelConfig* GetRandomRim(ERarity rarity, bool requireDownloaded, bool igroneOwned, bool ignoreFullBlueprint) const;
    /// Refreshes every rim's downloaded flag, then onSuccess once (at once without a rim).
    void CheckDownloadedStatus(std::function<void()> onSuccess) override;
    /// Reads {"Array_RimConfig": [ids]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

/// The wings the garage offers.
class WingSpoilerSO : public Vexor::Lib::SingletonDataAsset<WingSpoilerSO>, public IDownloadedCatalogue {
public:
    std::vector<std::int32_t> Array_WingConfig;  // item ids of wings

    /// The wings, in list order (ids the item catalogue holds as no wing are left out).
    std::vector<WingSpoilerConfig*> Wings() const;
    /// The first wing of the list with that id; otherwise the error "Don't exist Wing with ID: "
    /// and the id, and nullptr.
    WingSpoilerConfig* GetWingConfig(std::int64_t id) const;
    /// A wing found as GetRandomRim finds a rim, or nullptr.
    WingSpoilerConfig* GetRandomWing(ERarity rarity, bool requireDownloaded, bool ignoreOwned, bool ignoreFullBlueprint) const;
    /// Refreshes every wing's downloaded flag, then onSuccess once (at once without a wing).
    void CheckDownloadedStatus(std::function<void()> onSuccess) override;
    /// Reads {"Array_WingConfig": [ids]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

}  // namespace Vexor::Drivora2
