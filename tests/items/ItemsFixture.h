#pragma once
// The item tests' bench: a fresh data folder, fresh records, a small catalogue built in code,
// and recording doubles of the backend, the content and the screens.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/content/ports/DownloadableCatalogue.h"
#include "app/tracking/VexorTracking.h"
#include "core/base/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "items/CarsSaveData.h"
#include "items/ItemDatabase.h"
#include "items/ItemInventory.h"
#include "items/ports/Backend.h"
#include "items/ports/DownloadableContent.h"
#include "items/ports/Garage.h"
#include "items/ports/Popups.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/PortDoubles.h"
#include "tests/support/TempDataFolder.h"

/// The backend's double: it keeps each request until the test answers it. An "addItem" success
/// hands the totals to the caller; notices wait for ConfirmNotice.
class FakeItemsBackend : public Vexor::Drivora2::IItemsBackend {
public:
    struct AddCall {
        std::vector<OtherModules::Inventory::ItemData> items;
        Totals onSuccess;
        Fail onFail;
    };
    struct Call {
        Done onSuccess;
        Fail onFail;
    };
    struct Grant {
        std::int64_t carId = 0;
        Done onSuccess;
        Fail onFail;
    };

    void AddItems(const std::vector<OtherModules::Inventory::ItemData>& items, Totals onSuccess, Fail onFail) override {
        adds.push_back({items, std::move(onSuccess), std::move(onFail)});
    }
    void GetAllInventoryConfigs(Done onSuccess, Fail onFail) override { configs.push_back({std::move(onSuccess), std::move(onFail)}); }
    void GetAllItemsData(Done onSuccess, Fail onFail) override { itemLoads.push_back({std::move(onSuccess), std::move(onFail)}); }
    void GrantCar(std::int64_t carId, Done onSuccess, Fail onFail) override {
        grants.push_back({carId, std::move(onSuccess), std::move(onFail)});
    }
    void UpdateCarXP(std::int64_t carId, std::int64_t level, std::int64_t xp, Done onSuccess, Fail onFail) override {
        carXPs.push_back({carId, level, xp});
        if (carXPFailure != 0) {
            if (onFail) onFail(carXPFailure);
        } else if (onSuccess) {
            onSuccess();
        }
    }
    void SelectCar(std::int64_t carId, Done onSuccess, Fail onFail) override {
        selectedCars.push_back(carId);
        if (onSuccess) onSuccess();
    }
    void WorkDailyQuest(const std::string& nameQuest, std::int32_t amount) override {
        quests.push_back(nameQuest + " " + std::to_string(amount));
    }
    void ShowCommonError(int code, Fail onConfirm) override {
        notices.push_back(code);
        openNotices.push_back([code, onConfirm] {
            if (onConfirm) onConfirm(code);
        });
    }

    /// Answers "addItem" number `index` with these totals.
    void Succeed(std::size_t index, const std::vector<OtherModules::Inventory::ItemData>& totals) {
        if (adds.at(index).onSuccess) adds[index].onSuccess(totals);
    }
    /// Fails "addItem" number `index` with `code`.
    void FailAdd(std::size_t index, int code) {
        if (adds.at(index).onFail) adds[index].onFail(code);
    }
    /// Presses the confirm button of the oldest open notice.
    void ConfirmNotice() {
        ASSERT_FALSE(openNotices.empty());
        auto confirm = std::move(openNotices.front());
        openNotices.erase(openNotices.begin());
        confirm();
    }

    std::vector<AddCall> adds;
    std::vector<Call> configs;
    std::vector<Call> itemLoads;
    std::vector<Grant> grants;
    std::vector<std::array<std::int64_t, 3>> carXPs;  // car, level, xp; answered at once
    int carXPFailure = 0;                             // the code "updateCarXP" fails with; 0 succeeds
    std::vector<std::int64_t> selectedCars;           // "selectCar", answered at once
    std::vector<std::string> quests;                  // "<quest> <amount>"
    std::vector<int> notices;
    std::vector<std::function<void()>> openNotices;
};

/// The content's double: refreshes answer at once (flagging the entries in `downloaded`);
/// downloads succeed or fail as set; instances are made as objects named after the key.
class FakeCarContent : public Vexor::Drivora2::ICarContent {
public:
    void UpdateDownloadedStatus(Vexor::Drivora2::AddressableBaseData& entry, Action onDone) override {
        ++refreshes;
        for (const std::string& key : downloaded)
            if (key == entry.AssetRef) entry._wasDownloaded = true;
        if (onDone) onDone();
    }
    void DownloadRefAsset(Vexor::Drivora2::AddressableBaseData& entry, Action onSuccess, Action onFail) override {
        downloads.push_back(entry.AssetRef);
        if (downloadFailures > 0) {
            --downloadFailures;
            if (onFail) onFail();
            return;
        }
        if (onSuccess) onSuccess();
    }
    void InstantiateAsset(const std::string& key, std::function<void(Engine::GameObject&)> onSuccess, Action onFail) override {
        instances.push_back(key);
        if (onSuccess) onSuccess(Engine::GameObject::Create(key));
    }
    void StopAllDownloads() override { ++stops; }
    void HideDownloadPopup() override { ++popupHides; }

    std::vector<std::string> downloaded;
    int refreshes = 0;
    int downloadFailures = 0;
    std::vector<std::string> downloads;
    std::vector<std::string> instances;
    int stops = 0;
    int popupHides = 0;
};

/// The popups' and the garage's double: counts what the item code asks and answers the retry
/// question as set.
class FakeItemsScreens : public Vexor::Drivora2::IItemsPopups, public Vexor::Drivora2::IGarageLooks {
public:
    using Action = std::function<void()>;

    void HideWaitingPopup() override { ++waitingHides; }
    void AskRetryDownload(Action onConfirm, Action onCancel) override {
        ++retryQuestions;
        const bool retry = retries > 0;
        if (retry) --retries;
        if (retry && onConfirm) onConfirm();
        if (!retry && onCancel) onCancel();
    }
    void ShowReviewCar(Action onDone) override {
        ++reviews;
        if (onDone) onDone();
    }
    void ShowGaragePanel() override { ++garagePanels; }
    void ApplyBodyPaint(std::int64_t id) override { steps.push_back("body " + std::to_string(id)); }
    void ApplyPattern(std::int64_t id) override { steps.push_back("pattern " + std::to_string(id)); }
    void ApplyHoodPaint(std::int64_t id) override { steps.push_back("hood " + std::to_string(id)); }
    void ApplyRoofPaint(std::int64_t id) override { steps.push_back("roof " + std::to_string(id)); }
    void ApplyRim(std::int64_t id, std::int64_t colour, std::int64_t car) override {
        steps.push_back("rim " + std::to_string(id) + " " + std::to_string(colour) + " car " + std::to_string(car));
    }
    void ApplyWing(std::int64_t id, std::int64_t car) override {
        steps.push_back("wing " + std::to_string(id) + " car " + std::to_string(car));
    }
    void ApplyDecals(const std::string& decal) override { steps.push_back("decals " + decal); }

    int waitingHides = 0;
    int retryQuestions = 0;
    int retries = 0;  // how many retry questions are confirmed before one is cancelled
    int reviews = 0;
    int garagePanels = 0;
    std::vector<std::string> steps;
};

/// Fresh records, a temporary data folder and the doubles installed, for every test.
class ItemsTest : public EngineTest {
protected:
    using Json = Engine::Json;

    ItemsTest() {
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        ResetRecords();
        ports.Use<Vexor::Drivora2::IItemsBackend>(backend);
        ports.Use<Vexor::Drivora2::ICarContent>(content);
        ports.Use<Vexor::Drivora2::IItemsPopups, Vexor::Drivora2::IGarageLooks>(screens);
        Vexor::Lib::Common::EventDispatcher::Instance().AddListener<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>(
            Vexor::Lib::Common::ListenerKey::Of(this, 1), [this] { ++notifications; });
    }
    ~ItemsTest() override {
        Vexor::Lib::Common::EventDispatcher::Instance().RemoveListener<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>(
            Vexor::Lib::Common::ListenerKey::Of(this, 1));
        ResetRecords();
        Engine::Application::SetPersistentDataPath({});
    }
    static void ResetRecords() {
        OtherModules::Inventory::ItemInventory::Instance().Dispose();
        Vexor::Drivora2::CarsSaveData::Instance().Dispose();
        Vexor::Drivora2::UserDataManager::Instance().Dispose();
        VexorTracking::Instance().ClearRecorded();
    }

    /// Adds a configuration to the test catalogue and returns it.
    template <typename T>
    T& Item(std::int32_t id) {
        auto item = std::make_unique<T>(id);
        T& added = *item;
        items.Add(std::move(item));
        return added;
    }
    OtherModules::Inventory::ItemInventory& Inventory() { return OtherModules::Inventory::ItemInventory::Instance(); }
    Vexor::Drivora2::UserProfile& Profile() { return Vexor::Drivora2::UserDataManager::Instance().Profile(); }
    /// Puts a car of that id into the player's server garage.
    void Own(std::int64_t carId) {
        Vexor::Drivora2::UserCar car;
        car.carId = carId;
        Vexor::Drivora2::UserDataManager::Instance().CarGarage().cars.push_back(car);
    }

    Engine::Testing::TempFolder folder;
    Engine::LogCapture log;
    Engine::Testing::PortDoubles ports;
    OtherModules::Inventory::ItemDatabase items;
    std::shared_ptr<FakeItemsBackend> backend = std::make_shared<FakeItemsBackend>();
    std::shared_ptr<FakeCarContent> content = std::make_shared<FakeCarContent>();
    std::shared_ptr<FakeItemsScreens> screens = std::make_shared<FakeItemsScreens>();
    int notifications = 0;
};
