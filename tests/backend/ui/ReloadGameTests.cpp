// The scene "RestartGame" on a store built by the test: the owned cars and their fitted rims
// downloaded in one list, the thumbnails, the retry question, the way on to the garage, and a
// scene change that waits for the load before it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/UserDataManager.h"
#include "app/content/AddressableLoader.h"
#include "app/content/DownloadingPopup.h"
#include "app/content/LoaderCarContent.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/LoadingPopup.h"
#include "app/time/CoroutineController.h"
#include "backend/ui/login/ReloadGame.h"
#include "backend/ui/login/SceneChange.h"
#include "backend/ui/ports/CarThumbnails.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/ui/Ui.h"
#include "items/CarConfigContainer.h"
#include "items/EquipmentConfigs.h"
#include "items/ItemDatabase.h"
#include "tests/engine/content/StoreFixture.h"
#include "tests/support/PortDoubles.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using Names = std::vector<std::string>;

namespace {

/// Notes the cars of each render.
class ThumbnailRecorder : public ICarThumbnails {
public:
    // Runs onSuccess before returning, so the reload sees the render as finished within the same
    // call. An empty list is still stored as one empty entry, so the size of `renders` counts
    // calls, not cars.
    void UpdateRenderCarImage(const std::vector<Vexor::Drivora::SpecificCarSO*>& cars, std::function<void()> onSuccess) override {
        std::vector<std::int64_t> ids;
        for (const auto* car : cars) ids.push_back(car->CarId());
        renders.push_back(ids);
        if (onSuccess) onSuccess();
    }
    std::vector<std::vector<std::int64_t>> renders;
};

/// Cars 5, 7 and 12 in the catalogue (12 first), rims 30001 and 30002, each on a bundle of its
/// own; the scene loader with its loading popup and the popup layer kept across loads.
class ReloadGameTest : public StoreTest {
protected:
    ReloadGameTest() {
        Engine::Application::SetPersistentDataPath(root / "data");
        Engine::Screen::SetResolution(1000, 500);
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        LoadingPopup::RegisterTemplate();
        DownloadingPopup::RegisterTemplate();
        Vexor::Drivora::GameScenes::Register();
        ReloadGame::RegisterScene();
        CoroutineController::InitializeType();
        // Fills each bundle with 2000 copies of its fourth character: '5' for car5, '1' for car12.
        // The next loop skips three characters of the key in the same way, so "Car12" leaves "12"
        // and points at bundle "car12".
        for (const char* bundle : {"car5", "car7", "car12", "rim1", "rim2"}) AddBundle(bundle, std::string(2000, bundle[3]));
        for (const char* key : {"Car5", "Car7", "Car12"}) AddEntry(key, "template", "car" + std::string(key + 3));
        AddEntry("Rim1", "template", "rim1");
        AddEntry("Rim2", "template", "rim2");
        OpenFolder(1000);

        Engine::GameObject& hud = Engine::GameObject::Create("HUDManager");
        hud.AddComponent<Vexor::Lib::UI::HUDManager>();
        auto& canvas = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(10);
        popups = &canvas.GetGameObject().AddComponent<PopupHUD>();
        popups->AddTemplate("ConfirmPopup").AddTemplate("DownloadingPopup");
        Engine::GameObject& assets = Engine::GameObject::Create("AddressableLoader");
        assets.AddComponent<Vexor::Drivora::AddressableLoader>().IsPersistent = true;
        auto& loaderCanvas = Engine::GameObject::Create("SceneManager").AddComponent<Engine::Canvas>();
        loader = &loaderCanvas.GetGameObject().AddComponent<Vexor::Drivora::SceneManager>();
        loader->IsPersistent = true;
        loading = Engine::Templates::Instantiate("LoadingPopup", &loaderCanvas.GetGameObject())->GetComponent<LoadingPopup>();
        loader->PopupLoad = Engine::Ref<LoadingPopup>(loading);
        // Collects the bar's changes from here on, including those made before a reload starts,
        // which ReloadBar() cuts off.
        loading->slider->OnValueChanged().AddListener([this](float value) { bar.push_back(value); });
        for (Engine::GameObject* kept : {&hud, &canvas.GetGameObject(), &assets, &loaderCanvas.GetGameObject()})
            Engine::Scenes::KeepAcrossLoads(*kept);
        Engine::Scenes::AddLoadedListener([this](Engine::Scene& scene, Engine::LoadMode) { entered.push_back(scene.Name()); });

        ports.Use<ICarContent>(std::make_shared<LoaderCarContent>());
        thumbnails = ports.Use<ICarThumbnails>(std::make_shared<ThumbnailRecorder>());
        // Puts 12 ahead of 5 so that the two orders differ: a result of 5, 12 cannot come from
        // just following the catalogue.
        for (std::int64_t id : {12, 5, 7}) {
            auto& car = garage.CarConfig.AddCar(std::make_unique<Vexor::Drivora::SpecificCarSO>(id));
            car.CarsConfig.AaData.AssetRef = "Car" + std::to_string(id);
        }
        for (std::int32_t id : {30001, 30002}) {
            auto rim = std::make_unique<WheelConfig>(id);
            rim->RimAaData.AssetRef = id == 30001 ? "Rim1" : "Rim2";
            items.Add(std::move(rim));
        }
        garage.ConfigCarRim.Array_RimConfig = {30001, 30002};
        // The user data is one shared instance that outlives a test, so cars left by an earlier
        // test are dropped here and those of this one in the destructor.
        UserDataManager::Instance().Dispose();
    }
    ~ReloadGameTest() override {
        UserDataManager::Instance().Dispose();
        Engine::Application::ResetForTests();
    }

    /// The server garage: each car with its fitted rim.
    static void Own(std::vector<std::pair<std::int64_t, std::int64_t>> cars) {
        // Each call sets the whole garage: after 5 and 12, a call with car 7 leaves 7 alone. Apart
        // from the rim the look is all 0 or empty, so the rim is its one part that can add a
        // download.
        Engine::Json array = Engine::Json::array();
        for (auto [car, rim] : cars) {
            const Engine::Json look = {{"paintId", 0}, {"paintHoodId", 0}, {"paintRoofId", 0}, {"patternId", 0},
                                       {"rimId", rim}, {"rimColorId", 0},  {"wingId", 0},      {"decal", ""}};
            array.push_back({{"carId", car}, {"level", 1}, {"xp", 0}, {"customize", look}});
        }
        UserDataManager::Instance().CarGarage().InitData(array);
    }
    /// Loads "RestartGame" the way the settings screen does.
    void Reload() { loader->LoadScene(Vexor::Drivora::GameScenes::kRestartGame, true); }
    // The scene name alone would not show that the loader has finished, so both are checked. The
    // empty test comes first because back() on an empty list is undefined.
    bool GarageIn() const { return !entered.empty() && entered.back() == "Garage" && !loader->isLoadingScene; }
    ConfirmPopup* Question() { return popups->GetActiveFrame<ConfirmPopup>(); }
    /// The bar values from the reload's own 0 on, repeats dropped.
    std::vector<float> ReloadBar() const {
        // Values before the first 0 belong to an earlier load and are skipped: 1, 0, 0.2, 0.2, 0.6
        // gives 0, 0.2, 0.6. A later return to 0 is kept, so a bar that starts over stays visible.
        std::vector<float> out;
        for (float v : bar)
            if ((v == 0.0f || !out.empty()) && (out.empty() || out.back() != v)) out.push_back(v);
        return out;
    }
    /// The log lines that are one of `lines`, oldest first.
    Names LogLines(const Names& lines) const {
        // The order comes from the log, not from `lines`. Comparing the result with `lines` itself
        // therefore checks that each line was logged once and in that order.
        Names out;
        for (const Engine::LogEntry& e : log.Entries())
            if (std::find(lines.begin(), lines.end(), e.text) != lines.end()) out.push_back(e.text);
        return out;
    }
    void FailFetchOf(const std::string& bundle) {
        // The lambda holds its own copy of the name because it is called long after this function
        // returns. Other bundles get nullopt, which means no fault.
        faults->failFetchAt = [bundle](std::string_view b) { return b == bundle ? std::optional<double>(0.5) : std::nullopt; };
    }

    Engine::LogCapture log;
    Engine::Testing::PortDoubles ports;
    OtherModules::Inventory::ItemDatabase items;
    CarConfigContainer garage;
    // Set by the constructor, but owned by the engine's objects. These plain pointers stay usable
    // after a scene change because the constructor keeps their root objects across loads.
    PopupHUD* popups = nullptr;
    Vexor::Drivora::SceneManager* loader = nullptr;
    LoadingPopup* loading = nullptr;
    std::shared_ptr<ThumbnailRecorder> thumbnails;
    std::vector<float> bar;
    Names entered;
};

}  // namespace

// Calls the listing directly, without a scene load. The garage names 12 first, yet the list runs
// by car id with each car followed by its rim, and car 9 adds neither itself nor a second Rim1.
TEST_F(ReloadGameTest, OwnedCarsAndTheirFittedRimsAreOneDownloadListInCarOrder) {
    Own({{12, 30002}, {5, 30001}, {9, 30001}});  // 9 is not in the catalogue
    const ReloadGame::OwnedDownloads owned = ReloadGame::ListOwnedDownloads();
    std::vector<std::string> keys;
    for (const AddressableBaseData* entry : owned.assets) keys.push_back(entry->AssetRef);
    EXPECT_EQ(keys, (Names{"Car5", "Rim1", "Car12", "Rim2"}));
    ASSERT_EQ(owned.cars.size(), 2u);
    EXPECT_EQ(owned.cars[0]->CarId(), 5);

    Own({{7, 99999}});  // a rim the catalogue does not know: the car alone
    keys.clear();
    // The loop reads a member of a temporary result, which C++ keeps alive until the loop ends.
    for (const AddressableBaseData* entry : ReloadGame::ListOwnedDownloads().assets) keys.push_back(entry->AssetRef);
    EXPECT_EQ(keys, Names{"Car7"});
}

TEST_F(ReloadGameTest, AReloadDownloadsRendersAndLoadsTheGarageWithTheLobbyMusic) {
    Own({{12, 30002}, {5, 30001}});
    Reload();
    ASSERT_TRUE(FramesUntil([&] { return GarageIn(); }));
    // Each change of scene passes through the loading scene, so the two changes give four names.
    EXPECT_EQ(entered, (Names{"Loading-Scene", "RestartGame", "Loading-Scene", "Garage"}));
    EXPECT_EQ(thumbnails->renders, (std::vector<std::vector<std::int64_t>>{{5, 12}}));
    EXPECT_EQ(SizeOf({"Car5", "Car12", "Rim1", "Rim2"}), 0) << "downloaded";
    EXPECT_GT(SizeOf({"Car7"}), 0) << "not owned";
    const std::vector<float> values = ReloadBar();
    // Only these three steps are required; the bar may take other values between them.
    for (float step : {0.2f, 0.6f, 0.8f}) EXPECT_NE(std::find(values.begin(), values.end(), step), values.end()) << step;
    EXPECT_EQ(
        LogLines({"Start load profile", "Done Check Downloaded Cars", "Begin DownloadOwnedCar", "OnDoneRenderCarImage", "Play lobbyBGm"}),
        (Names{"Start load profile", "Done Check Downloaded Cars", "Begin DownloadOwnedCar", "OnDoneRenderCarImage", "Play lobbyBGm"}));
    EXPECT_FALSE(loading->Showed());
}

TEST_F(ReloadGameTest, WithNoOwnedCarTheEmptyDownloadSucceedsNothingIsRenderedAndTheGarageLoads) {
    Reload();
    ASSERT_TRUE(FramesUntil([&] { return GarageIn(); }));
    // The render step is not skipped for an empty garage: it is called once, with no cars.
    ASSERT_EQ(thumbnails->renders.size(), 1u);
    EXPECT_TRUE(thumbnails->renders[0].empty());
    EXPECT_EQ(popups->GetActiveFrame<DownloadingPopup>(), nullptr);
    EXPECT_EQ(Question(), nullptr);
}

TEST_F(ReloadGameTest, AFailedDownloadAsksConfirmRetriesCancelGoesOnWithoutThumbnails) {
    struct Case {
        bool retry;
        std::int64_t car, rim;
        const char* failing;  // bundle
        Names keys;
        std::size_t renders;
    };
    // The cases share one fixture and run in turn, so they use different cars and rims: what the
    // first case downloads cannot make the second one's download succeed without a fetch.
    const Case cases[] = {{false, 5, 30001, "rim1", {"Car5", "Rim1"}, 0}, {true, 12, 30002, "car12", {"Car12", "Rim2"}, 1}};
    for (const Case& c : cases) {
        thumbnails->renders.clear();
        entered.clear();
        Own({{c.car, c.rim}});
        FailFetchOf(c.failing);
        Reload();
        ASSERT_TRUE(FramesUntil([&] { return Question() != nullptr; })) << c.retry;
        EXPECT_FALSE(GarageIn());
        // The fault must be gone before the click, or the retry would fail again and ask a second
        // time.
        faults->Reset();
        Engine::Loop::AdvanceSeconds(0.3);
        Engine::EventSystem::Click((c.retry ? Question()->btnConfirm : Question()->btnCancel)->GetGameObject());
        ASSERT_TRUE(FramesUntil([&] { return GarageIn(); })) << c.retry;
        EXPECT_EQ(thumbnails->renders.size(), c.renders) << c.retry;
        EXPECT_EQ(popups->GetActiveFrame<DownloadingPopup>(), nullptr) << c.retry;
        // Nothing is left to download exactly when the player retried. After the cancel at least
        // Rim1 is still missing, so the size stays above 0.
        EXPECT_EQ(SizeOf(c.keys) == 0, c.retry) << c.retry;
    }
}

TEST_F(ReloadGameTest, ASceneChangeAskedDuringAnotherLoadWaitsForItsEnd) {
    int loaded = 0;
    loader->LoadScene("Garage", true);
    ASSERT_TRUE(loader->isLoadingScene);
    // Asked while the garage load is still running, which the line above makes sure of. The login
    // scene may start only after that load ends, so the names below must not mix the two changes.
    LoadSceneWhenIdle(Vexor::Drivora::GameScenes::kLogin, [&] { ++loaded; });
    ASSERT_TRUE(FramesUntil([&] { return loaded > 0 && !loader->isLoadingScene; }));
    // Runs the loop a little longer, so that a callback fired a second time would still be
    // counted.
    Engine::Loop::Advance(5);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(entered, (Names{"Loading-Scene", "Garage", "Loading-Scene", "Login-Scene"}));
}
