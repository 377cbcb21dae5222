/*
 * Fills the car catalogue and answers lookups on it by id, tier, download flag and ownership.
 * ReadAsset replaces the whole car list, while InitRemoteConfig changes cars already held, so the
 * asset has to be read before the backend's list is applied. Lookups hand out raw pointers to cars
 * owned by List_CarsConfig; they dangle once ReadAsset replaces that list. Tier lookups run
 * through the step chains of CarListQueries. Download answers come from the flags in the cars'
 * AaData, which RefreshFlags asks the content port to update.
 */
#include "items/CarConfigSO.h"

#include <algorithm>

#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/common/RecordReader.h"
#include "core/base/RandomHelper.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/CarConfigContainer.h"
#include "items/CarListQueries.h"
#include "items/ItemIds.h"
#include "items/ports/DownloadableContent.h"

namespace Vexor::Drivora {

using OtherModules::Inventory::ItemData;
using Vexor::Drivora2::AssetFields;
using Vexor::Drivora2::ItemIds;
using Vexor::Drivora2::JsonFieldError;
using Vexor::Drivora2::JsonFields;

namespace {

bool IsCurrency(std::int32_t id) { return id == ItemIds::Cash || id == ItemIds::Diamond; }

/// Costs split into the currency element (the last one, when any) and the other elements in order.
void SplitCosts(const std::vector<RemoteCarCost>& list, ItemData& currency, std::vector<ItemData>& materials) {
    // Only the materials are reset here; a list without a currency element leaves the caller's
    // currency as it was.
    materials.clear();
    for (const RemoteCarCost& element : list) {
        const ItemData amount(element.id, element.value);
        if (IsCurrency(amount.i))
            currency = amount;
        else
            materials.push_back(amount);
    }
}

// Turns the read error into nullopt, so that one bad element is skipped by the caller instead of
// ending the whole list.
std::optional<std::int64_t> CarIdOf(const Engine::Json& element) {
    try {
        return JsonFields::Long(element, "carId");
    } catch (const JsonFieldError&) {
        return std::nullopt;
    }
}

// Keeps catalogue order. The chain gives nullopt for an empty catalogue, which becomes an empty
// list here, so callers need no second check.
std::vector<SpecificCarSO*> AllOfTier(const CarConfigSO& catalogue, ETier tier) {
    return Vexor::Drivora2::GetListCarByTier(std::make_unique<Vexor::Drivora2::GetAllListCar>(catalogue), {tier})
        .Get()
        .value_or(Vexor::Drivora2::CarList{});
}

}  // namespace

// Works in three steps: the car's present values are copied into a RemoteCar, the JSON is read
// over them, and the result is written back. A key the element lacks therefore writes back the
// value the car had.
void SpecificCarSO::InitRemoteConfig(const Engine::Json& obj) {
    CarStaticConfig& car = CarsConfig;
    // Ties each repair part to its cost list and its XP field through member pointers, so the loop
    // that seeds the bonuses and the loop that writes them back cannot pair a part with different
    // fields.
    const struct {
        ECarRepair type;
        std::optional<std::vector<RemoteCarCost>> RemoteCar::*costs;
        std::int64_t RemoteCarBonus::*bonus;
    } parts[] = {{ECarRepair::Chassis, &RemoteCar::repairChassis, &RemoteCarBonus::xpRepairChassis},
                 {ECarRepair::Engine, &RemoteCar::repairEngine, &RemoteCarBonus::xpRepairEngine},
                 {ECarRepair::Oil, &RemoteCar::repairOil, &RemoteCarBonus::xpRepairOil}};
    RemoteCar remote;
    // Fields copied without a test further down must be seeded here, otherwise an absent key would
    // reset them to zero or empty text. With timeWaitMins at 30 and no "timeWait" in the element,
    // 30 goes in and 30 comes back. The optional fields stay unseeded, as their emptiness marks an
    // absent key.
    remote.carId = car.carID;
    remote.name = car.name;
    remote.defPaintId = car.defaultCarPaintID;
    remote.defWheelId = car.defaultCarWheelID;
    remote.diamondPerMin = car.diamondPerMin;
    remote.timeWait = car.timeWaitMins;
    remote.videoReduceTime = car.videoReduceMins;
    remote.xpBonus.xpWatchAds = RepairConfig.XPBonusWatchAds;
    for (const auto& part : parts)
        if (const CarRepairItem* item = RepairConfig.GetItem(part.type)) remote.xpBonus.*part.bonus = item->XPBonus;
    Vexor::Utilities::JsonForm::ReadInto(obj, remote, Vexor::Utilities::JsonForm::ReadPolicy::KeepOnWrongKind, "car");

    car.carID = remote.carId;
    // The tier is read apart from RemoteCar, and its error is caught here so that an unreadable
    // tier does not stop the remaining fields from being applied.
    if (obj.contains("tier")) {
        const Engine::Json& tier = obj["tier"];
        try {
            car.tier = AssetFields::ReadEnum<ETier>(tier, "tier");
        } catch (const JsonFieldError& e) {
            Engine::Log::Warning("[Car] car {0}: {1}; its tier stays", car.carID, e.what());
        }
    }
    car.name = remote.name;

    if (remote.ownedType) {
        // The backend's numbers differ from the values of EOwnedType, so they are mapped and not
        // cast: 3 means Event here, whereas the enumerator with value 3 is GaCha. Numbers other
        // than 3 and 4 become Shop.
        if (*remote.ownedType == 4) {
            car.ownedType = EOwnedType::Default;
        } else if (*remote.ownedType == 3) {
            car.ownedType = EOwnedType::Event;
        } else {
            car.ownedType = EOwnedType::Shop;
            // Prices are taken only together with a shop "ownedType", and the list is rebuilt from
            // nothing. A cash price of 5000 with a diamond price of 0 leaves one Cash entry; two
            // zero prices leave the list empty.
            car.BuyPrices.clear();
            if (remote.priceCash > 0) car.BuyPrices.emplace_back(ItemIds::Cash, remote.priceCash);
            if (remote.priceDiamond > 0) car.BuyPrices.emplace_back(ItemIds::Diamond, remote.priceDiamond);
        }
    }

    if (const auto& stats = remote.stats)
        car.List_StatsConfig = {{EStats::Acceleration, stats->acceleration},
                                {EStats::Handling, stats->handling},
                                {EStats::Power, stats->power},
                                {EStats::TopSpeed, stats->topSpeed}};

    car.defaultCarPaintID = remote.defPaintId;
    car.defaultCarWheelID = remote.defWheelId;
    if (remote.blueprint) car.Blueprint = ItemData(remote.blueprint->id, remote.blueprint->value);
    car.diamondPerMin = remote.diamondPerMin;
    car.timeWaitMins = remote.timeWait;
    car.videoReduceMins = remote.videoReduceTime;

    // The currency element becomes the factory price and the others the required materials;
    // without "build" both stay.
    if (remote.build) SplitCosts(*remote.build, car.FactoryPrice, car.RequireMaterials);

    if (remote.levels) {
        // Sized by the number of elements, so levels may arrive in any order. Elements with levels
        // 1, 3 and 5 give three rows: 1 fills index 0, 3 fills index 2, 5 is skipped, and index 1
        // keeps its default. Of two elements with the same level the later one wins.
        std::vector<CarLevelConfig> table(remote.levels->size());
        for (const RemoteCarLevel& element : *remote.levels) {
            // The size is cast to a signed type so that a negative level compares correctly. This
            // test must precede the index below, which subtracts one.
            if (element.level < 1 || element.level > static_cast<std::int64_t>(table.size())) {
                Engine::Log::Error("[Car] car {0}: level {1} is outside 1 to {2}; it is skipped", car.carID, element.level, table.size());
                continue;
            }
            table[static_cast<std::size_t>(element.level - 1)] = {element.xp, ItemData(ItemIds::Diamond, element.rewardDiamond)};
        }
        // Replaces the authored levels as a whole; an empty "arrLevels" leaves the car with none.
        XPConfig.Array_Levels = std::move(table);
    }

    RepairConfig.XPBonusWatchAds = remote.xpBonus.xpWatchAds;
    for (const auto& part : parts) {
        CarRepairItem* item = RepairConfig.GetItem(part.type);
        // A part without an authored repair item is passed over; the backend can change such items
        // but not add them.
        if (!item) continue;
        if (const auto& costs = remote.*part.costs) SplitCosts(*costs, item->cost, item->Array_Materials);
        item->XPBonus = remote.xpBonus.*part.bonus;
    }
}

// A section absent from the asset leaves that member untouched. A throw part way leaves this car
// half read, which CarConfigSO::ReadAsset copes with by filling new cars outside the live list.
void SpecificCarSO::ReadAsset(const Engine::Json& asset) {
    if (JsonFields::Has(asset, "CarsConfig")) CarsConfig.ReadAsset(JsonFields::Object(asset, "CarsConfig"));
    if (JsonFields::Has(asset, "XPConfig")) {
        XPConfig.Array_Levels.clear();
        for (const Engine::Json& row : AssetFields::Elements(JsonFields::Object(asset, "XPConfig"), "Array_Levels")) {
            // The reference is good until the next emplace_back may move the rows, so it is used
            // within this pass only.
            CarLevelConfig& level = XPConfig.Array_Levels.emplace_back();
            AssetFields::Read(row, "XP", level.XP);
            AssetFields::Read(row, "UpLevelReward", level.UpLevelReward);
        }
    }
    if (JsonFields::Has(asset, "RepairConfig")) {
        const Engine::Json& repair = JsonFields::Object(asset, "RepairConfig");
        AssetFields::Read(repair, "XPBonusWatchAds", RepairConfig.XPBonusWatchAds);
        if (JsonFields::Has(repair, "Array_Items")) {
            RepairConfig.Array_Items.clear();
            for (const Engine::Json& row : JsonFields::Array(repair, "Array_Items")) {
                CarRepairItem& item = RepairConfig.Array_Items.emplace_back();
                AssetFields::Read(row, "Type", item.Type);
                AssetFields::Read(row, "XPBonus", item.XPBonus);
                AssetFields::Read(row, "cost", item.cost);
                AssetFields::Read(row, "Array_Materials", item.Array_Materials);
            }
        }
    }
}

// The car must not be null, since it is dereferenced at once. The returned reference survives
// later additions because the vector moves the owning pointers, not the cars.
SpecificCarSO& CarConfigSO::AddCar(std::unique_ptr<SpecificCarSO> car) { return *List_CarsConfig.emplace_back(std::move(car)); }

// The silent lookup, for callers to whom a missing id is no error; GetCarByID adds the log line.
// With duplicate ids the first car in the list wins.
SpecificCarSO* CarConfigSO::FindCar(std::int64_t id) const {
    for (const std::unique_ptr<SpecificCarSO>& car : List_CarsConfig)
        if (car->CarId() == id) return car.get();
    return nullptr;
}

SpecificCarSO* CarConfigSO::GetCarByID(std::int64_t id) const {
    SpecificCarSO* car = FindCar(id);
    if (!car) Engine::Log::Error("Don't exist car with ID: {0}", id);
    return car;
}

// An id given twice yields its car twice.
std::vector<SpecificCarSO*> CarConfigSO::GetListCarByIDs(const std::vector<std::int64_t>& ids) const {
    std::vector<SpecificCarSO*> cars;
    for (std::int64_t id : ids)
        if (SpecificCarSO* car = FindCar(id)) cars.push_back(car);
    return cars;
}

std::vector<SpecificCarSO*> CarConfigSO::GetListCarByTier(ETier tier) const {
    std::vector<SpecificCarSO*> cars = AllOfTier(*this, tier);
    // The stable sort leaves cars with equal ids in catalogue order.
    std::stable_sort(cars.begin(), cars.end(), [](const SpecificCarSO* a, const SpecificCarSO* b) { return a->CarId() < b->CarId(); });
    return cars;
}

SpecificCarSO* CarConfigSO::GetRandomDownloadedCarByTier(ETier tier) const {
    namespace Q = Vexor::Drivora2;
    // Built from the inside out: all cars, then the tier, then the downloaded flag.
    const std::optional<Q::CarList> cars =
        Q::GetListCarRequireDownloaded(
            std::make_unique<Q::GetListCarByTier>(std::make_unique<Q::GetAllListCar>(*this), std::vector<ETier>{tier}), true)
            .Get();
    // Both tests are needed: a tier without cars gives nullopt, while a tier whose cars are all
    // missing from the device gives an empty list.
    if (!cars || cars->empty()) return nullptr;
    return Vexor::Lib::Helper::RandomHelper::RandomInCollection(*cars).value_or(nullptr);
}

bool CarConfigSO::WasDownloadedAllTiers(ETier tier) const {
    const std::vector<SpecificCarSO*> cars = AllOfTier(*this, tier);
    return std::all_of(cars.begin(), cars.end(), [](const SpecificCarSO* car) { return car->CarsConfig.AaData.WasDownloaded(); });
}

bool CarConfigSO::WasDownloadCar(std::int64_t carId) const {
    const SpecificCarSO* car = GetCarByID(carId);
    return car && car->CarsConfig.AaData.WasDownloaded();
}

std::int32_t CarConfigSO::CountDownloadedTier(ETier tier) const {
    const std::vector<SpecificCarSO*> cars = AllOfTier(*this, tier);
    return static_cast<std::int32_t>(
        std::count_if(cars.begin(), cars.end(), [](const SpecificCarSO* car) { return car->CarsConfig.AaData.WasDownloaded(); }));
}

std::vector<SpecificCarSO*> CarConfigSO::GetTotalNotOwnedCar() const {
    std::vector<SpecificCarSO*> cars;
    for (const std::unique_ptr<SpecificCarSO>& car : List_CarsConfig)
        if (!Vexor::Drivora2::UserDataManager::Instance().CarGarage().IsOwnedCar(car->CarId())) cars.push_back(car.get());
    return cars;
}

void CarConfigSO::CheckDownloadedCars(Action OnSuccess) {
    std::vector<SpecificCarSO*> cars;
    for (const std::unique_ptr<SpecificCarSO>& car : List_CarsConfig) cars.push_back(car.get());
    RefreshFlags(cars, std::move(OnSuccess));
}

void CarConfigSO::CheckDownloadedCarsByTier(ETier tier, Action OnSuccess) { RefreshFlags(GetListCarByTier(tier), std::move(OnSuccess)); }

// Asks for one update per car and counts the answers, calling OnSuccess on the last.
void CarConfigSO::RefreshFlags(const std::vector<SpecificCarSO*>& cars, Action OnSuccess) {
    // Without cars no answer would ever arrive, so the callback has to run here.
    if (cars.empty()) {
        if (OnSuccess) OnSuccess();
        return;
    }
    // The counter is shared by the callbacks and outlives this call, as answers may come after it
    // returns. For three cars the answers raise it to 1, 2 and 3, and the third runs OnSuccess. It
    // is a plain integer, so answers must not arrive on several threads at once.
    auto answers = std::make_shared<std::size_t>(0);
    for (SpecificCarSO* car : cars) {
        Vexor::Drivora2::ICarContent::Current().UpdateDownloadedStatus(car->CarsConfig.AaData, [answers, count = cars.size(), OnSuccess] {
            if (++*answers == count && OnSuccess) OnSuccess();
        });
    }
}

void CarConfigSO::InitRemoteConfig(const Engine::Json& array) {
    if (!array.is_array()) throw JsonFieldError("the car list is not an array");
    // Elements are applied in order, so for a repeated id the later element overrides the keys it
    // shares with the earlier one.
    for (const Engine::Json& element : array) {
        const std::optional<std::int64_t> id = CarIdOf(element);
        if (!id) {
            Engine::Log::Error("[Car] an element of the car list has no integer \"carId\"; it is skipped");
            continue;
        }
        SpecificCarSO* car = FindCar(*id);
        if (!car) {
            Engine::Log::Info("Can't find config of car: {0}", *id);
            continue;
        }
        car->InitRemoteConfig(element);
    }
}

void CarConfigSO::ReadAsset(const Engine::Json& asset) {
    // The new list is built aside and moved in at the end; if a row throws, the present catalogue
    // stays whole.
    std::vector<std::unique_ptr<SpecificCarSO>> read;
    for (const Engine::Json& row : AssetFields::Elements(asset, "List_CarsConfig")) {
        read.push_back(std::make_unique<SpecificCarSO>());
        read.back()->ReadAsset(row);
    }
    List_CarsConfig = std::move(read);
}

std::vector<Vexor::Drivora2::AddressableBaseData*> LoadedCarCatalogue::GetListCarByTier(std::int32_t tier) {
    std::vector<Vexor::Drivora2::AddressableBaseData*> entries;
    // The entries point into the catalogue's own cars, so they are valid only as long as those
    // cars. A number matching no ETier gives an empty list.
    if (const CarConfigSO* catalogue = CarConfigSO::Instance())
        for (SpecificCarSO* car : catalogue->GetListCarByTier(static_cast<ETier>(tier))) entries.push_back(&car->CarsConfig.AaData);
    return entries;
}

Vexor::Drivora2::AddressableBaseData* LoadedCarCatalogue::GetCarByID(std::int64_t carId) {
    const CarConfigSO* catalogue = CarConfigSO::Instance();
    SpecificCarSO* car = catalogue ? catalogue->GetCarByID(carId) : nullptr;
    return car ? &car->CarsConfig.AaData : nullptr;
}

Vexor::Drivora2::IDownloadedCatalogue* LoadedCarCatalogue::Downloadable(Vexor::Drivora2::GarageCatalogue kind) {
    Vexor::Drivora2::CarConfigContainer* garage = Vexor::Drivora2::CarConfigContainer::Instance();
    if (!garage) return nullptr;
    switch (kind) {
        case Vexor::Drivora2::GarageCatalogue::Cars: return &garage->CarConfig;
        case Vexor::Drivora2::GarageCatalogue::Rims: return &garage->ConfigCarRim;
        case Vexor::Drivora2::GarageCatalogue::Wings: return &garage->ConfigCarWing;
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

}  // namespace Vexor::Drivora
