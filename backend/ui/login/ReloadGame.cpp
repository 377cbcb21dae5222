/*
 * Runs the reload as a chain of callbacks in which each stage starts the next: flag check,
 * download, thumbnails, scene change. Callbacks that return to the component look it up again
 * through an Engine::Ref, so the chain ends quietly if it is gone. A failed download either
 * re-enters the chain at the download or leaves it for the scene change.
 */
#include "backend/ui/login/ReloadGame.h"

#include <utility>

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/content/AddressableLoader.h"
#include "app/content/DownloadingPopup.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/ScreenItemsPopups.h"
#include "app/time/CoroutineController.h"
#include "backend/ui/login/SceneChange.h"
#include "backend/ui/ports/CarThumbnails.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Scene.h"
#include "engine/platform/Log.h"
#include "items/CarConfigContainer.h"

namespace Vexor::Drivora2 {
namespace {

using Vexor::Drivora::AddressableLoader;
using Vexor::Drivora::SceneManager;

LoadingPopup* Loading() {
    SceneManager* loader = SceneManager::Instance();
    return loader ? loader->PopupLoad.Get() : nullptr;
}

// Does nothing without a loader or popup, so progress display never holds up the reload.
void SetBar(float value) {
    if (LoadingPopup* popup = Loading()) popup->UpdatePercentage(value);
}

}  // namespace

// With two owned cars of which only the first has a known rim, cars gets two entries and assets
// three: car, rim, car. An empty result is valid and lets the chain go on.
ReloadGame::OwnedDownloads ReloadGame::ListOwnedDownloads() {
    OwnedDownloads owned;
    const CarConfigContainer* garage = CarConfigContainer::Instance();
    if (!garage) {
        Engine::Log::Error("[ReloadGame] no garage configuration is loaded; no car is downloaded");
        return owned;
    }
    owned.cars = garage->GetListOwnedCarConfig();
    for (Vexor::Drivora::SpecificCarSO* car : owned.cars) {
        // The list holds addresses of members inside the catalogue's own objects, so those objects
        // must outlive the download.
        owned.assets.push_back(&car->CarsConfig.AaData);
        if (const UserCar* serverCar = UserDataManager::Instance().CarGarage().GetCarData(car->CarId()))
            if (WheelConfig* rim = garage->ConfigCarRim.GetCarRimConfig(serverCar->customize.rimId))
                owned.assets.push_back(&rim->RimAaData);
    }
    return owned;
}

void ReloadGame::Start() {
    if (LoadingPopup* popup = Loading()) {
        popup->Show();
        popup->UpdatePercentage(0.0f);
    }
    Engine::Log::Info("Start load profile");
    SaveDataManager::Instance().LoadData();
    const Engine::Ref<ReloadGame> self(this);
    // Shared by both branches below: without a garage configuration it runs at once, and the
    // download stage then gets empty lists.
    const auto checked = [self] {
        Engine::Log::Info("Done Check Downloaded Cars");
        SetBar(0.2f);
        if (ReloadGame* reload = self.Get()) reload->DownloadOwnedCars();
    };
    if (CarConfigContainer* garage = CarConfigContainer::Instance())
        garage->CarConfig.CheckDownloadedCars(checked);
    else
        checked();
}

void ReloadGame::DownloadOwnedCars() {
    Engine::Log::Info("Begin DownloadOwnedCar");
    // The list is built anew on each call, so a retry does not depend on the one moved away here.
    // Only the assets are moved; the cars are copied for the thumbnail step.
    OwnedDownloads owned = ListOwnedDownloads();
    const Engine::Ref<ReloadGame> self(this);
    CoroutineController::Start(AddressableLoader::Runner().IEDownloadRefAssets(
        std::move(owned.assets),
        [self, cars = owned.cars] {
            SetBar(0.6f);
            ICarThumbnails::Current().UpdateRenderCarImage(cars, [self] {
                if (ReloadGame* reload = self.Get()) reload->OnDoneRenderCarImage();
            });
        },
        [self] {
            if (ReloadGame* reload = self.Get()) reload->OnDownloadFailed();
        }));
}

void ReloadGame::OnDownloadFailed() {
    const Engine::Ref<ReloadGame> self(this);
    ScreenItemsPopups().AskRetryDownload(
        [self] {
            // Stops the old routines before the new download starts; in the reverse order the stop
            // could hit the new one.
            AddressableLoader::StopAllAdressableCoroutine();
            if (ReloadGame* reload = self.Get()) reload->DownloadOwnedCars();
        },
        [self] {
            if (PopupHUD::HasInstance() && PopupHUD::Instance()->GetActiveFrame<DownloadingPopup>())
                PopupHUD::Instance()->Hide<DownloadingPopup>();
            AddressableLoader::StopAllAdressableCoroutine();
            // Going on without the download skips the thumbnails and the 0.6 step, so the next
            // value set here is 0.8.
            if (ReloadGame* reload = self.Get()) reload->OnDoneRenderCarImage();
        });
}

void ReloadGame::OnDoneRenderCarImage() {
    Engine::Log::Info("OnDoneRenderCarImage");
    SetBar(0.8f);
    // The callback captures nothing of this component, so the music does not depend on it
    // surviving the scene change.
    LoadSceneWhenIdle(Vexor::Drivora::GameScenes::kGarage, [] { Vexor::Drivora::RacingSoundManager::PlayLobbyBGM(); });
}

void ReloadGame::RegisterScene() {
    Engine::Scenes::Register(Vexor::Drivora::GameScenes::kRestartGame,
                             [](Engine::Scene&) { Engine::GameObject::Create("ReloadGame").AddComponent<ReloadGame>(); });
}

}  // namespace Vexor::Drivora2
