#pragma once
// The local records of the cars: one per catalogue car, with its ownership and durability, and
// the passing of time on that durability.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/common/ISaveDatable.h"
#include "core/base/LibSingleton.h"
#include "engine/platform/DateTime.h"
#include "items/CarConfigSO.h"
#include "items/CarDynamicData.h"

namespace Vexor::Drivora2 {

/// "/carsdatas.json": {"loc", "udt"}, the cars record of the account save set.
class CarsSaveData : public Vexor::Lib::Singleton<CarsSaveData>, public OtherModules::Common::ISaveDatable {
public:
    /// Durability the automatic restore stops at, just above the broken threshold.
    static constexpr float kAutoRepairCap = 0.21f;

    /// Makes the record the one its file holds, else a new record given Create(); returns it.
    static CarsSaveData& Load();
    /// Makes the record a newly constructed one (no cars yet); returns it.
    static CarsSaveData& Construct();
    /// The cars record as the account set runs it, for its cars record port (CarsRecordSlot).
    static std::shared_ptr<OtherModules::Common::IInstalledRecord> AccountRecord();

    /// Writes the file (always).
    void Save() override;
    /// The catch-up for the time the app was closed, then the minute tick.
    void Init() override { InitCarRepair(); }
    /// One locked, new record per catalogue car, in catalogue order; udt = the trusted time.
    void Create() override;

    /// The records.
    std::vector<Vexor::Drivora::CarDynamicData>& List_Cars() { return loc; }
    /// The trusted time of the last durability update.
    const Engine::DateTime& LastUpdateTime() const { return udt; }
    void SetLastUpdateTime(const Engine::DateTime& time) { udt = time; }
    /// Whether the automatic restore is on (every owned car broken and none repairable).
    bool AutoRepair() const { return autoRepair; }

    /// The owned records, in list order.
    std::vector<Vexor::Drivora::CarDynamicData*> GetListOwnedCar();
    /// True when the first record of that id is owned; false without one.
    bool CheckOwnedCar(std::int64_t carID) const;
    /// The first record of that id. Without one it logs the warning "Can't find dynamic data
    /// with ID: " with the id and " - so create new!!!" and appends (without saving) a locked
    /// record of that catalogue car; for an id the catalogue lacks the line is an error and the
    /// locked record is appended the same way.
    Vexor::Drivora::CarDynamicData& GetCarDatabyID(std::int64_t id);
    /// The record of the server profile's selected car; without one the error "Can't find
    /// dynamic data with ID: " with the id, and nullptr.
    Vexor::Drivora::CarDynamicData* GetSelectedCarData();
    /// Unlocks the locked records of the cars of that tier, then saves.
    void UnlockCarsByTier(Vexor::Drivora::ETier tier);
    /// Shows the server profile's selected car in the garage (carID is not used for the choice),
    /// passing onSuccess on; marks changed and saves when asked.
    void SetSelectCar(std::int64_t carID, bool saveImmediately, std::function<void()> onSuccess);
    /// The chassis of the selected car wears once; saves.
    void MinusRepairChassis();
    /// Recomputes AutoRepair.
    void EnoughRequiresRepair();
    /// The catch-up: with AutoRepair, every record restores for the minutes since udt (none when
    /// the clock went back), up to kAutoRepairCap; udt = now; saves; then starts the race
    /// parameters' minute tick with UpdateCarRepair as its receiver, replacing a running tick.
    void InitCarRepair();
    /// The minute tick (timeUpdate 60, or 0 for the report at a race's end; timeRacing the
    /// seconds raced since the last one): the selected car wears for the minutes raced; with
    /// AutoRepair the owned cars restore for the idle minutes (all minutes when none was raced)
    /// up to kAutoRepairCap; then AutoRepair again, udt = now, and a save.
    void UpdateCarRepair(bool isRacing, float timeUpdate, float timeRacing);

    static void Fields(auto& self, auto&& field) {
        field("loc", self.loc);
        field("udt", self.udt);
    }

private:
    std::vector<Vexor::Drivora::CarDynamicData> loc;
    Engine::DateTime udt;
    bool isDirty = false;
    bool autoRepair = false;
};

}  // namespace Vexor::Drivora2
