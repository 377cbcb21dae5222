/*
 * Keeps the local car records and moves their durability along with time. The record is loaded or
 * created first; Init then catches up on the time since udt and hooks the minute tick, which wears
 * the selected car while racing. Automatic restore helps a player whose owned cars are all broken
 * and cannot be repaired, and it is judged again after each update. Every durability update also
 * moves udt forward and saves, so the same minutes are not counted twice.
 */
#include "items/CarsSaveData.h"

#include <algorithm>

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"
#include "app/time/GlobalTime.h"
#include "engine/platform/Log.h"
#include "items/CarConfigContainer.h"
#include "items/ports/Garage.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::CarDynamicData;
using Vexor::Drivora::EOwnedStatus;

namespace {

/// The cars record as the account set runs it: each step reaches the record of the moment,
/// which Load and Construct replace.
class CarsRecord final : public OtherModules::Common::IInstalledRecord {
public:
    void Load() override { CarsSaveData::Load(); }
    void Construct() override { CarsSaveData::Construct(); }
    void Save() override { CarsSaveData::Instance().Save(); }
    void Init() override { CarsSaveData::Instance().Init(); }
    void Create() override { CarsSaveData::Instance().Create(); }
};

// Gives nullptr both for an unknown id and when no catalogue is loaded, so callers need a single
// check.
const Vexor::Drivora::SpecificCarSO* CatalogueCar(std::int64_t id) {
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    if (!catalogue) return nullptr;
    for (const std::unique_ptr<Vexor::Drivora::SpecificCarSO>& car : catalogue->List_CarsConfig)
        if (car->CarId() == id) return car.get();
    return nullptr;
}

/// Minutes of trusted time since `since`; none when the clock went back.
float MinutesSince(const Engine::DateTime& since) {
    // Both times are brought to UTC first, so a difference in time zone does not count as elapsed
    // minutes.
    const double minutes = (GlobalTime::GetTime().ToUniversalTime() - since.ToUniversalTime()).TotalMinutes();
    return minutes > 0.0 ? static_cast<float>(minutes) : 0.0f;
}

}  // namespace

CarsSaveData& CarsSaveData::Load() {
    std::optional<CarsSaveData> read = SaveFile::Load<CarsSaveData>("CARS_FILE", UserDataPathConfig::CARS_FILE);
    // The contents read from the file are moved into the fresh instance, so the reference returned
    // is the one Instance() gives from now on.
    CarsSaveData& cars = Construct();
    if (read)
        cars = std::move(*read);
    else
        cars.Create();
    return cars;
}

CarsSaveData& CarsSaveData::Construct() {
    // The old instance has to go first, or Instance() would hand it back with its cars. References
    // to the old record must not be used after this.
    if (Initialized()) Instance().Dispose();
    return Instance();
}

std::shared_ptr<OtherModules::Common::IInstalledRecord> CarsSaveData::AccountRecord() { return std::make_shared<CarsRecord>(); }

void CarsSaveData::Save() {
    // Clean from now on; a change made while the save lands marks it again, and a failed save
    // marks it for the next one.
    isDirty = false;
    SaveFile::SaveInBatch(*this, UserDataPathConfig::CARS_FILE, [this](bool saved) {
        if (!saved) isDirty = true;
    });
}

void CarsSaveData::Create() {
    loc.clear();
    if (const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance()) {
        loc.reserve(catalogue->List_CarsConfig.size());
        for (const std::unique_ptr<Vexor::Drivora::SpecificCarSO>& car : catalogue->List_CarsConfig) loc.emplace_back(car->CarId());
    } else {
        Engine::Log::Error("[CarsSaveData] no car catalogue is loaded; the cars record starts without cars");
    }
    isDirty = true;
    // Starting the clock here makes the first catch-up count from the creation of the record.
    udt = GlobalTime::GetTime();
}

// The pointers lead into loc, so they hold only until a record is added or the list is rebuilt;
// GetCarDatabyID may add one.
std::vector<CarDynamicData*> CarsSaveData::GetListOwnedCar() {
    std::vector<CarDynamicData*> owned;
    for (CarDynamicData& car : loc)
        if (car.OwnedStatus == EOwnedStatus::Owned) owned.push_back(&car);
    return owned;
}

bool CarsSaveData::CheckOwnedCar(std::int64_t carID) const {
    const auto it = std::find_if(loc.begin(), loc.end(), [carID](const CarDynamicData& car) { return car.carID == carID; });
    return it != loc.end() && it->OwnedStatus == EOwnedStatus::Owned;
}

CarDynamicData& CarsSaveData::GetCarDatabyID(std::int64_t id) {
    for (CarDynamicData& car : loc)
        if (car.carID == id) return car;
    // The catalogue decides only how severe the log line is; a record is appended either way, so
    // the caller gets a valid reference.
    if (CatalogueCar(id))
        Engine::Log::Warning("Can't find dynamic data with ID: {0} - so create new!!!", id);
    else
        Engine::Log::Error(
            "Can't find dynamic data with ID: {0} - so create new!!! (the car catalogue has no car of that id; it stays locked)", id);
    // Appending may move the whole list, which ends pointers and references to records obtained
    // earlier.
    return loc.emplace_back(id);
}

CarDynamicData* CarsSaveData::GetSelectedCarData() {
    const std::int64_t selected = UserDataManager::Instance().Profile().selectCarId;
    for (CarDynamicData& car : loc)
        if (car.carID == selected) return &car;
    Engine::Log::Error("Can't find dynamic data with ID: {0}", selected);
    return nullptr;
}

void CarsSaveData::UnlockCarsByTier(Vexor::Drivora::ETier tier) {
    // The tier is known only to the catalogue, so a record whose car is not found there is left as
    // it is.
    for (CarDynamicData& car : loc)
        if (const Vexor::Drivora::SpecificCarSO* config = CatalogueCar(car.carID); config && config->CarsConfig.tier == tier)
            car.UnlockCar();
    Save();
}

void CarsSaveData::SetSelectCar(std::int64_t carID, bool saveImmediately, std::function<void()> onSuccess) {
    const CarConfigContainer* garage = CarConfigContainer::Instance();
    // The choice comes from the profile, so its selectCarId has to be set before this call. The
    // result may be nullptr and is passed on as such.
    const Vexor::Drivora::SpecificCarSO* selected =
        garage ? garage->GetSelectedCarConfig() : CatalogueCar(UserDataManager::Instance().Profile().selectCarId);
    IGarageCarModel::Current().LoadCar(selected, std::move(onSuccess));
    isDirty = true;
    if (saveImmediately) Save();
}

void CarsSaveData::MinusRepairChassis() {
    if (CarDynamicData* selected = GetSelectedCarData()) selected->DataRepair.MinusChassisDurability();
    Save();
}

void CarsSaveData::EnoughRequiresRepair() {
    bool canRace = false;
    // One owned car that is unbroken, or broken but repairable, is enough to turn the restore off.
    // With no owned car the loop does not run, so canRace stays false and the restore is on.
    for (const CarDynamicData* car : GetListOwnedCar()) canRace = canRace || !car->DataRepair.IsBrokenCar() || car->EnoughRequiresRepair();
    autoRepair = !canRace;
}

void CarsSaveData::InitCarRepair() {
    // autoRepair is not among the saved fields, so it has to be worked out from the loaded records
    // before it is used.
    EnoughRequiresRepair();
    if (autoRepair) {
        // The elapsed time must be taken before udt is overwritten below, or the catch-up would
        // find no minutes.
        const float minutes = MinutesSince(udt);
        for (CarDynamicData& car : loc) car.DataRepair.BonusDurability(minutes, kAutoRepairCap);
    }
    udt = GlobalTime::GetTime();
    Save();
    Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance();
    if (!race) {
        Engine::Log::Warning("[CarsSaveData] no race parameters object; the durability minute tick does not run");
        return;
    }
    // The handler looks the record up at each tick instead of capturing this one, so it still
    // reaches the right record after a reload.
    race->OnUpdateTime = [](bool isRacing, float timeUpdate, float timeRacing) {
        CarsSaveData::Instance().UpdateCarRepair(isRacing, timeUpdate, timeRacing);
    };
    race->UpdateCountdownTime();
}

void CarsSaveData::UpdateCarRepair(bool isRacing, float timeUpdate, float timeRacing) {
    const float minutes = timeUpdate / 60.0f;
    const std::int64_t selected = UserDataManager::Instance().Profile().selectCarId;
    if (timeRacing > 0.0f) {
        const float racedMinutes = timeRacing / 60.0f;
        // A 60 second tick with 20 seconds raced gives a third of a minute of wear and two thirds
        // of idle time. The report at a race's end has timeUpdate 0, where the subtraction turns
        // negative and the clamp makes it 0, leaving wear alone.
        const float idleMinutes = std::clamp(minutes - racedMinutes, 0.0f, 1.0f);
        for (CarDynamicData* car : GetListOwnedCar()) {
            // Both steps use the autoRepair value of the previous update. For the selected car the
            // restore comes before the wear, so the wear of this tick is not held up by the
            // ceiling.
            if (autoRepair) car->DataRepair.BonusDurability(idleMinutes, kAutoRepairCap);
            if (car->carID == selected) car->DataRepair.MinusDurability(racedMinutes);
        }
    } else if (autoRepair) {
        for (CarDynamicData* car : GetListOwnedCar()) car->DataRepair.BonusDurability(minutes, kAutoRepairCap);
    }
    // Judged after the changes, so the result applies from the next tick. The ceiling of 0.21 lies
    // above the broken threshold of 0.2, so once all parts of an owned car have passed 0.2, the
    // restore switches itself off.
    EnoughRequiresRepair();
    udt = GlobalTime::GetTime();
    Save();
}

}  // namespace Vexor::Drivora2
