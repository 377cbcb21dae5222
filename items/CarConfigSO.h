#pragma once
// The car catalogue: every car of the game, overridden at sign-in by the backend's car list.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "app/content/ports/DownloadableCatalogue.h"
#include "core/base/SingletonDataAsset.h"
#include "engine/platform/Json.h"
#include "items/CarRepairConfig.h"
#include "items/CarStaticConfig.h"
#include "items/CarTables.h"

namespace Vexor::Drivora {

/// A cost or the blueprint of a remote car: {"id", "value"}.
struct RemoteCarCost {
    std::int32_t id = 0;
    std::int64_t value = 0;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("id", self.id, kOptional);
        field("value", self.value, kOptional);
    }
};
struct RemoteCarStats {
    float acceleration = 0.0f, handling = 0.0f, power = 0.0f, topSpeed = 0.0f;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("acceleration", self.acceleration, kOptional);
        field("handling", self.handling, kOptional);
        field("power", self.power, kOptional);
        field("topSpeed", self.topSpeed, kOptional);
    }
};
struct RemoteCarLevel {
    std::int64_t level = 0, xp = 0, rewardDiamond = 0;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("level", self.level, kOptional);
        field("xp", self.xp, kOptional);
        field("rewardDiamond", self.rewardDiamond, kOptional);
    }
};
struct RemoteCarBonus {
    std::int64_t xpWatchAds = 0, xpRepairChassis = 0, xpRepairEngine = 0, xpRepairOil = 0;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("xpWatchAds", self.xpWatchAds, kOptional);
        field("xpRepairChassis", self.xpRepairChassis, kOptional);
        field("xpRepairEngine", self.xpRepairEngine, kOptional);
        field("xpRepairOil", self.xpRepairOil, kOptional);
    }
};
/// One element of the backend's car list as SpecificCarSO::InitRemoteConfig reads it (the tier
/// apart): every key optional; an absent key, or one of another kind, keeps what it sets.
struct RemoteCar {
    std::int64_t carId = 0;
    std::string name;
    std::optional<std::int32_t> ownedType;
    std::int64_t priceCash = 0, priceDiamond = 0;
    std::optional<RemoteCarStats> stats;
    std::int64_t defPaintId = 0, defWheelId = 0;
    std::optional<RemoteCarCost> blueprint;
    float diamondPerMin = 0.0f;
    std::int64_t timeWait = 0, videoReduceTime = 0;
    std::optional<std::vector<RemoteCarCost>> build;
    std::optional<std::vector<RemoteCarLevel>> levels;
    RemoteCarBonus xpBonus;
    std::optional<std::vector<RemoteCarCost>> repairChassis, repairEngine, repairOil;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("carId", self.carId, kOptional);
        field("name", self.name, kOptional);
        field("ownedType", self.ownedType);
        field("priceCash", self.priceCash, kOptional);
        field("priceDiamond", self.priceDiamond, kOptional);
        field("stats", self.stats);
        field("defPaintId", self.defPaintId, kOptional);
        field("defWheelId", self.defWheelId, kOptional);
        field("bluesprint", self.blueprint);
        field("diamondPerMin", self.diamondPerMin, kOptional);
        field("timeWait", self.timeWait, kOptional);
        field("videoReduceTime", self.videoReduceTime, kOptional);
        field("build", self.build);
        field("arrLevels", self.levels);
        field("xpBonus", self.xpBonus, kOptional);
        field("repairChassis", self.repairChassis);
        field("repairEngine", self.repairEngine);
        field("repairOil", self.repairOil);
    }
};

/// One car of the catalogue.
class SpecificCarSO {
public:
    CarStaticConfig CarsConfig;
    CarXPConfig XPConfig;
    CarRepairConfig RepairConfig;

    SpecificCarSO() = default;
    /// A car of that id with nothing else authored.
    explicit SpecificCarSO(std::int64_t carId) { CarsConfig.carID = carId; }

    /// The car id.
    std::int64_t CarId() const { return CarsConfig.carID; }
    /// Takes one element of the backend's car list: "tier", "name", "ownedType" with the
    /// prices, "stats", the default paint and rim, "bluesprint", the build timings, "build",
    /// "arrLevels", "xpBonus" and the three repair lists. A key absent from the element keeps
    /// the authored value, and so does a key of another kind (with a warning); a level outside 1 to
    /// the count is skipped with an error.
    void InitRemoteConfig(const Engine::Json& obj);
    /// Reads the authored asset {"CarsConfig", "XPConfig", "RepairConfig"}; throws
    /// JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

/// The catalogue asset.
class CarConfigSO : public Vexor::Lib::SingletonDataAsset<CarConfigSO>, public Vexor::Drivora2::IDownloadedCatalogue {
public:
    using Action = std::function<void()>;

    /// The cars, in authored order.
    std::vector<std::unique_ptr<SpecificCarSO>> List_CarsConfig;

    /// Appends a car and returns it.
    SpecificCarSO& AddCar(std::unique_ptr<SpecificCarSO> car);
    /// The first car with that id; otherwise the error "Don't exist car with ID: " and the id,
    /// and nullptr.
    SpecificCarSO* GetCarByID(std::int64_t id) const;
    /// For each id in the order given, the first car with it (ids not held are skipped).
    std::vector<SpecificCarSO*> GetListCarByIDs(const std::vector<std::int64_t>& ids) const;
    /// The cars of that tier, by id ascending.
    std::vector<SpecificCarSO*> GetListCarByTier(ETier tier) const;
    /// A random car of that tier whose bundle is on the device, or nullptr.
    SpecificCarSO* GetRandomDownloadedCarByTier(ETier tier) const;
    /// True when every car of that tier is downloaded (also when it has none).
    bool WasDownloadedAllTiers(ETier tier) const;
    /// The downloaded flag of that car (false, logged, for an id not held).
    bool WasDownloadCar(std::int64_t carId) const;
    /// How many cars of that tier are downloaded.
    std::int32_t CountDownloadedTier(ETier tier) const;
    /// The cars the player does not own, in catalogue order.
    std::vector<SpecificCarSO*> GetTotalNotOwnedCar() const;
    /// Refreshes every car's downloaded flag, then OnSuccess once (at once without a car).
    void CheckDownloadedCars(Action OnSuccess);
    /// The same over the cars of one tier.
    void CheckDownloadedCarsByTier(ETier tier, Action OnSuccess);
    /// CheckDownloadedCars, as the download code refreshes the catalogue.
    void CheckDownloadedStatus(std::function<void()> onSuccess) override { CheckDownloadedCars(std::move(onSuccess)); }
    /// Applies the backend's car list: each element to the first car of its "carId"; an id
    /// the catalogue lacks is logged "Can't find config of car: " and skipped, as is (with an
    /// error) an element without an integer "carId". Throws JsonFieldError when not an array.
    void InitRemoteConfig(const Engine::Json& array);
    /// Reads {"List_CarsConfig": [cars]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);

private:
    SpecificCarSO* FindCar(std::int64_t id) const;
    void RefreshFlags(const std::vector<SpecificCarSO*>& cars, Action OnSuccess);
};

/// The scene loader's car catalogue: the loaded catalogue's cars (none while none is loaded), and
/// the loaded garage configuration's car, rim and wing catalogues.
class LoadedCarCatalogue final : public Vexor::Drivora2::ICarCatalogue {
public:
    Vexor::Drivora2::IDownloadedCatalogue* Downloadable(Vexor::Drivora2::GarageCatalogue kind) override;
    std::vector<Vexor::Drivora2::AddressableBaseData*> GetListCarByTier(std::int32_t tier) override;
    Vexor::Drivora2::AddressableBaseData* GetCarByID(std::int64_t carId) override;
};

}  // namespace Vexor::Drivora
