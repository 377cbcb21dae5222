// Reading the control layout file: gunzip, parse and bind of an eight-entry file, beside parsing
// the same JSON text from a plain file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Gzip.h"
#include "race_ui/ControlLayouts.h"
#include "race_ui/SettingControlGamePlay.h"

namespace {

using namespace Vexor::Drivora2;
using Mode = SettingSaveData::ControlMode;

/// A data folder holding the file written by an editor over the authored controls.
struct LayoutFileRig {
    LayoutFileRig() {
        // The process id keeps two runs at the same time from writing to, or deleting, each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("drivora-layout-bench-" + std::to_string(::getpid()));
        // Has to come before the save below, which writes under this path.
        Engine::Application::SetPersistentDataPath(folder);
        Engine::GameObject& object = Engine::GameObject::Create("SettingControlGamePlay");
        object.SetActive(false);
        editor = &object.AddComponent<SettingControlGamePlay>();
        const ControlObjects controls = MakeControls(object, true);
        for (Mode mode : {Mode::CustomGas, Mode::AutoGas, Mode::AutoGasDritfLR, Mode::Accerometer})
            editor->LayoutOf(mode) = AuthoredLayout(mode, controls);
        editor->SetConfig();
        editor->SaveConfig();
    }
    ~LayoutFileRig() {
        // The overload taking an error code does not throw for file system errors; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    // Not owned here: the component belongs to the game object created in the constructor.
    SettingControlGamePlay* editor = nullptr;
};

// Built on the first call and shared by all four benchmarks, so the files are written once; the
// folder is removed when the program exits.
LayoutFileRig& Rig() {
    static LayoutFileRig rig;
    return rig;
}

void BM_LoadConfig(benchmark::State& state) {
    SettingControlGamePlay& editor = *Rig().editor;
    for (auto _ : state) {
        auto list = SettingControlGamePlay::LoadConfig(editor.LayoutCustomGas, editor.LayoutAutoGas, editor.LayoutAutoGasDritfLR,
                                                       editor.LayoutAccerometer);
        // The list is tested before its size is read, and the size check also rejects a file that
        // loads with entries missing.
        if (!list || list->size() != 8) state.SkipWithError("the layout file did not load");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_LoadConfig);

void BM_ParsePlainJson(benchmark::State& state) {
    // Called for its side effect: when a filter selects this benchmark alone, nothing else has
    // written the files yet.
    Rig();
    for (auto _ : state) {
        // The read sits inside the loop, so the time covers file access as well as parsing, unlike
        // the two gunzip benchmarks below.
        const std::optional<std::string> text = Engine::DataFiles::ReadText(SettingControlGamePlay::kPlainFile);
        if (!text) state.SkipWithError("the plain copy is missing");
        auto list = Vexor::Utilities::JsonWrapper::DeserializeObject<std::vector<M_ControlSettings>>(*text);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ParsePlainJson);

void BM_GunzipOnly(benchmark::State& state) {
    Rig();
    // Read once before the loop, which leaves decompression as the only timed work.
    const std::string bytes = Engine::DataFiles::ReadText(SettingControlGamePlay::kFile).value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Gzip::Decompress(bytes));
}
BENCHMARK(BM_GunzipOnly);

// Works on bytes already in memory. Its time less that of the benchmark above is roughly the cost
// of parsing, free of file access.
void BM_GunzipAndParse(benchmark::State& state) {
    Rig();
    const std::string bytes = Engine::DataFiles::ReadText(SettingControlGamePlay::kFile).value_or("");
    for (auto _ : state) {
        // The decompressed result is a temporary that lives until the end of this full expression,
        // so its text stays valid throughout the parse.
        auto list = Vexor::Utilities::JsonWrapper::DeserializeObject<std::vector<M_ControlSettings>>(Engine::Gzip::Decompress(bytes).bytes);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_GunzipAndParse);

}  // namespace
