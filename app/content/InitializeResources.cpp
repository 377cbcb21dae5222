/*
 * Downloads content by label and refreshes the downloaded flags of the catalogues one after
 * another. Each link hands OnSuccess to the next inside its callback, so entering at a later link
 * skips the earlier ones. The last link refreshes both character sets side by side and waits for
 * both before it runs OnSuccess.
 */
#include "app/content/InitializeResources.h"

#include <memory>
#include <utility>

#include "app/content/AddressableLoader.h"
#include "app/content/DataManager.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::DataManager;

namespace {
/// The installed garage's catalogue of that kind, or none.
IDownloadedCatalogue* Garage(GarageCatalogue kind) { return ICarCatalogue::Current().Downloadable(kind); }
}  // namespace

// Started under the global owner, so the routine is not tied to a component of the caller.
void InitializeResources::DownloadLabel(const std::string& label, Action done, Action OnFail) {
    Engine::Routines::Start(
        Vexor::Drivora::AddressableLoader::Runner().IEDownloadAssetsByLabel(label, false, true, std::move(done), std::move(OnFail)),
        Engine::kGlobalOwner);
}

// The refresh is the label's done action, so it starts only once the download reports success.
void InitializeResources::DownloadDefaultAssets(Action OnSuccess, Action OnFail) {
    DownloadLabel(
        "default", [OnSuccess] { CheckDownloadedStatus(OnSuccess); }, std::move(OnFail));
}

void InitializeResources::DownloadEventAssets(const std::string& eventKey, Action OnSuccess, Action OnFail) {
    DownloadLabel(
        eventKey, [OnSuccess] { CheckDownloadedStatus(OnSuccess); }, std::move(OnFail));
}

void InitializeResources::DownloadConfigAssets(Action OnSuccess, Action OnFail) {
    DownloadLabel("config", std::move(OnSuccess), std::move(OnFail));
}

void InitializeResources::CheckDownloadedStatus(Action OnSuccess) { CheckDownloadedCar(std::move(OnSuccess)); }

void InitializeResources::CheckDownloadedCar(Action OnSuccess) {
    // A garage without this catalogue gives an empty slot, which answers at once, so the chain
    // goes on to the rims.
    DataManager::CheckDownloadedStatus(Garage(GarageCatalogue::Cars), [OnSuccess] {
        Engine::Log::Info("Done Check Downloaded Cars");
        CheckDownloadedWheels(OnSuccess);
    });
}

void InitializeResources::CheckDownloadedWheels(Action OnSuccess) {
    DataManager::CheckDownloadedStatus(Garage(GarageCatalogue::Rims), [OnSuccess] {
        Engine::Log::Info("Done Check Downloaded Wheels");
        CheckDownloadedWings(OnSuccess);
    });
}

void InitializeResources::CheckDownloadedWings(Action OnSuccess) {
    DataManager::CheckDownloadedStatus(Garage(GarageCatalogue::Wings), [OnSuccess] {
        Engine::Log::Info("Done Check Downloaded Wings");
        CheckDownloadedModels(OnSuccess);
    });
}

void InitializeResources::CheckDownloadedModels(Action OnSuccess) {
    Engine::Routines::Start(IECheckDownloadModels(std::move(OnSuccess)), Engine::kGlobalOwner);
}

// Each gender's answer adds one, in either order, and the wait ends at 2. OnSuccess is taken by
// value, so the routine holds its own copy across the wait.
Engine::Routine InitializeResources::IECheckDownloadModels(Action OnSuccess) {
    // Shared with the answers, which may come after this routine was stopped.
    const auto answered = std::make_shared<int>(0);
    CheckDownloadedGender(EGender::Female, [answered] { ++*answered; });
    CheckDownloadedGender(EGender::Male, [answered] { ++*answered; });
    const auto bothLoaded = [answered] { return *answered >= 2; };
    co_await Engine::WaitUntil(bothLoaded);
    Engine::Log::Info("Done Check Downloaded Models");
    if (OnSuccess) OnSuccess();
}

void InitializeResources::CheckDownloadedGender(EGender Gender, Action OnSuccess) {
    const DataManager* data = DataManager::Instance();
    // Without a data manager or a configuration for the gender, the null slot answers at once, so
    // the count above still reaches 2.
    DataManager::CheckDownloadedStatus(data ? data->GetConfigCharacter(Gender) : nullptr, std::move(OnSuccess));
}

}  // namespace Vexor::Drivora2
