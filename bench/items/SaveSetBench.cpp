// The cars file of a 300-car catalogue, parsed and written, and a whole account Preload of an
// existing account with that catalogue (every record read, migrated, initialised and written).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/account/SaveDataManager.h"
#include "app/account/ports/CarsRecord.h"
#include "app/common/JsonWrapper.h"
#include "app/common/RecordReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "items/CarConfigSO.h"
#include "items/CarRepairData.h"
#include "items/CarsSaveData.h"

namespace {

using Vexor::Drivora2::CarsSaveData;
using Vexor::Utilities::JsonWrapper;

constexpr int kCars = 300;

/// A data folder of its own, a 300-car catalogue and the cars record installed; removed at the end.
struct Bench {
    Bench() {
        Engine::Log::SetTerminalOutput(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "drivora-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path() / "drivora-bench";
        Engine::Application::SetPersistentDataPath(folder / "data");
        for (int i = 0; i < kCars; ++i) catalogue.AddCar(std::make_unique<Vexor::Drivora::SpecificCarSO>(1000 + i));
        repair.Array_Config = {{Vexor::Drivora::ECarRepair::Oil, 2.0f, 6.0f, 30.0f},
                               {Vexor::Drivora::ECarRepair::Engine, 1.0f, 6.0f, 30.0f},
                               {Vexor::Drivora::ECarRepair::Chassis, 5.0f, 6.0f, 30.0f}};
        Vexor::Drivora2::CarsRecordSlot::Install(CarsSaveData::AccountRecord());
        CarsSaveData& cars = CarsSaveData::Construct();
        cars.Create();
        for (std::size_t i = 0; i < cars.List_Cars().size(); i += 3) {
            cars.List_Cars()[i].OwnedStatus = Vexor::Drivora::EOwnedStatus::Owned;
            cars.List_Cars()[i].DataRepair.GetDataItem(Vexor::Drivora::ECarRepair::Oil)->Durability = 0.4321f;
        }
        text = JsonWrapper::SerializeObject(cars);
    }
    ~Bench() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        Engine::Application::SetPersistentDataPath({});
    }

    std::filesystem::path folder;
    Vexor::Drivora::CarConfigSO catalogue;
    Vexor::Drivora2::CarRepairSO repair;
    std::string text;
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

void BM_CarsFileParse(benchmark::State& state) {
    const std::string& text = TheBench().text;
    for (auto _ : state) benchmark::DoNotOptimize(JsonWrapper::DeserializeObject<CarsSaveData>(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CarsFileParse)->Unit(benchmark::kMillisecond);

/// The cars record read from the engine's parsed JSON as the save files' reader does it (the value
/// written back to text and read as the parser's events).
void BM_CarsRecordFromParsedJson(benchmark::State& state) {
    const Engine::Json json = Engine::ReadJson(TheBench().text);
    for (auto _ : state) benchmark::DoNotOptimize(Vexor::Utilities::JsonForm::FromJson<CarsSaveData>(json, "the file"));
}
BENCHMARK(BM_CarsRecordFromParsedJson)->Unit(benchmark::kMillisecond);

/// The cars record read from the engine's parsed JSON through its field list, as replies and assets are.
void BM_CarsRecordReadThroughFields(benchmark::State& state) {
    const Engine::Json json = Engine::ReadJson(TheBench().text);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Vexor::Utilities::JsonForm::ReadValue<CarsSaveData>(json, Vexor::Utilities::JsonForm::ReadPolicy::KeepDefault, "the file"));
}
BENCHMARK(BM_CarsRecordReadThroughFields)->Unit(benchmark::kMillisecond);

void BM_CarsFileSerialize(benchmark::State& state) {
    const CarsSaveData& cars = CarsSaveData::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(JsonWrapper::SerializeObject(cars));
}
BENCHMARK(BM_CarsFileSerialize)->Unit(benchmark::kMillisecond);

/// The record's Save: its text and the atomic, synced replacement of the file.
void BM_CarsFileWrite(benchmark::State& state) {
    TheBench();
    CarsSaveData& cars = CarsSaveData::Instance();
    for (auto _ : state) cars.Save();
}
BENCHMARK(BM_CarsFileWrite)->Unit(benchmark::kMillisecond);

/// A sign-in of an existing account: the seven files read, then initialised and written.
void BM_AccountPreload(benchmark::State& state) {
    TheBench();
    Vexor::Drivora2::SaveDataManager::Instance().Preload();  // writes the account's files once
    CarsSaveData::Instance().Save();
    for (auto _ : state) {
        Vexor::Drivora2::SaveDataManager::Instance().Preload();
        benchmark::DoNotOptimize(CarsSaveData::Instance().List_Cars().size());
    }
}
BENCHMARK(BM_AccountPreload)->Unit(benchmark::kMillisecond);

}  // namespace
