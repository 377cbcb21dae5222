#pragma once
// The reward tests' bench: the item bench with a seeded random source, the misc account record,
// a small string table, the popup and panel layers with the reward templates, and recording
// doubles of the tutorial, the story, the look pickers, the ads module, the share sheet, the
// garage, lobby and shop screens and the item cells.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/account/AdsManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/ShareFacebook.h"
#include "app/account/UserDataSaveData.h"
#include "app/common/UserDataPathConfig.h"
#include "app/scenes/ports/StoryProgress.h"
#include "app/scenes/ports/Tutorial.h"
#include "app/time/GlobalTime.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/ui/Ui.h"
#include "items/BoxAdsState.h"
#include "items/KeyBoxStates.h"
#include "items/ports/Garage.h"
#include "items/ports/Lobby.h"
#include "items/ports/Shop.h"
#include "items/ui/BaseItemDisplayer.h"
#include "items/ui/RewardScreenTemplates.h"
#include "tests/items/ItemsFixture.h"

/// The tutorial runner's double: each tutorial done or not as set; targets and shown steps recorded.
class FakeTutorial : public Vexor::Drivora2::ITutorialController {
public:
    using Key = Vexor::Drivora2::TutorialKey;
    bool CheckTutorialComplete(const std::vector<Key>&) override { return boxTutorialDone; }
    bool CheckExtraTutorialComplete(const std::vector<Key>&) override { return maintenanceTutorialDone; }
    void AssignTarget(Key key, int step, Engine::GameObject* target) override { targets.emplace_back(key, step, target); }
    void ShowCurrentStep(Key key) override { shownSteps.push_back(key); }

    bool boxTutorialDone = true;
    bool maintenanceTutorialDone = true;
    std::vector<std::tuple<Key, int, Engine::GameObject*>> targets;
    std::vector<Key> shownSteps;
};

/// The story progress's double: both chapter indexes as set.
class FakeStory : public Vexor::Drivora2::IStoryProgress {
public:
    int GetCurrentChapterIndex() override { return chapter; }
    int GetCurrentUnlockedChapterIndex() override { return unlocked; }
    int chapter = 0;
    int unlocked = 0;
};

/// The look pickers' double: what each search finds is set per rarity; searches are recorded.
class FakePickers : public Vexor::Drivora2::IEquipmentPickers {
public:
    OtherModules::Inventory::IItemConfig* GetRandomDecal(ERarity rarity, const std::vector<std::int32_t>& filters) override {
        searches.push_back("decal " + std::to_string(static_cast<int>(rarity)));
        return Find(decals, rarity);
    }
    OtherModules::Inventory::IItemConfig* GetRandomPattern(ERarity rarity) override {
        searches.push_back("pattern " + std::to_string(static_cast<int>(rarity)));
        return Find(patterns, rarity);
    }
    std::optional<std::int32_t> RandomOutfit(ERarity rarity) override {
        for (const auto& [r, id] : outfits)
            if (r == rarity) return id;
        return std::nullopt;
    }
    void UnlockOutfit(std::int32_t id, const std::string& position) override { unlocked.emplace_back(id, position); }
    bool IsOutfit(const OtherModules::Inventory::IItemConfig& config) override {
        return std::find(outfitIds.begin(), outfitIds.end(), config.Id()) != outfitIds.end();
    }

    std::vector<std::pair<ERarity, OtherModules::Inventory::IItemConfig*>> decals, patterns;
    std::vector<std::pair<ERarity, std::int32_t>> outfits;
    std::vector<std::int32_t> outfitIds;
    std::vector<std::pair<std::int32_t, std::string>> unlocked;
    std::vector<std::string> searches;

private:
    static OtherModules::Inventory::IItemConfig* Find(const std::vector<std::pair<ERarity, OtherModules::Inventory::IItemConfig*>>& list,
                                                      ERarity rarity) {
        for (const auto& [r, config] : list)
            if (r == rarity) return config;
        return nullptr;
    }
};

/// The ads module's double: ready or not; a shown ad completes, fails or is closed early as set.
class FakeAds : public Vexor::Drivora2::IRewardedAdsModule {
public:
    enum class Outcome { Complete, Fail, CloseEarly };
    bool IsRewardVideoReady() override {
        ++readyChecks;
        return ready;
    }
    void ShowRewardVideo(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed) override {
        placements.push_back(placement);
        if (outcome == Outcome::Complete) {
            if (onCompleted) onCompleted();
        } else if (onFailed) {
            onFailed();
        }
    }
    bool ready = true;
    Outcome outcome = Outcome::Complete;
    int readyChecks = 0;
    std::vector<std::string> placements;
};

/// The share sheet's double: answers the target as set (none fails).
class FakeShareSheet : public Vexor::Drivora2::IShareSheet {
public:
    std::optional<std::string> Share() override {
        ++shares;
        return target;
    }
    std::optional<std::string> target;
    int shares = 0;
};

/// The garage, lobby and shop screens' double: every call recorded as a line.
class FakeScreens : public Vexor::Drivora2::IGarageScreens, public Vexor::Drivora2::ILobbyScreens, public Vexor::Drivora2::IShopScreens {
public:
    bool IsGaragePanelOpen() override { return true; }
    void ForceUpdateCarXP(std::int64_t pre, std::int64_t target) override {
        Note("xp " + std::to_string(pre) + "->" + std::to_string(target));
    }
    Vexor::Drivora2::CarRepairGUI* RepairPanel() override { return repairPanel; }
    void ShowGaragePanel() override { Note("garage panel"); }
    void ActivateOptionalCam(int index) override { Note("camera " + std::to_string(index)); }
    void DisableAllOptinalCams() override { Note("cameras off"); }
    void ShowLevelUpCharacter() override { Note("level-up pose"); }
    void LoadCar(const Vexor::Drivora::SpecificCarSO&, const Vexor::Drivora2::UserCar* car) override {
        Note(car ? "car model with record" : "car model");
    }
    void UpdateCarStar(std::int64_t level) override { Note("stars " + std::to_string(level)); }
    void DisableAllStar() override { Note("stars off"); }
    void ShowLobbyBackground(const std::string& sprite) override { Note("background " + sprite); }
    void HideLobbyBackground() override { Note("background off"); }
    void ShowHeader() override { Note("header"); }
    void UpdateCarInfo() override { Note("car info"); }
    void ShowShopPanel() override { Note("shop"); }
    void ShowTabConsumer() override { Note("consumables tab"); }
    void ShowTabCurrency() override { Note("currency tab"); }
    void ReloadBoxTab() override { Note("box tab reloaded"); }

    bool Saw(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    std::vector<std::string> calls;
    Vexor::Drivora2::CarRepairGUI* repairPanel = nullptr;

private:
    void Note(const std::string& line) { calls.push_back(line); }
};

/// An item cell that shows every kind and remembers the item shown.
class RecordingCell : public Vexor::Drivora2::BaseItemDisplayer {
public:
    bool CheckConfigType(const OtherModules::Inventory::IItemConfig&) const override { return true; }
    void Show() override { shown = Model; }
    OtherModules::Inventory::ItemData shown;
};

/// A claim view whose claim button the test presses.
class RecordingClaimView : public Vexor::Drivora2::ClaimItemView {
public:
    ClaimItemView& SetOnClickSelected(std::function<void()> action) override {
        onClick = std::move(action);
        return *this;
    }
    void Show() override { presented.push_back(Model); }
    /// The claim button: the view deactivates, then the action runs.
    void PressClaim() {
        GetGameObject().SetActive(false);
        if (onClick) onClick();
    }
    std::function<void()> onClick;
    std::vector<OtherModules::Inventory::ItemData> presented;
};

/// Cells and claim views for the templates: one RecordingCell per holder.
class RecordingCellMaker : public Vexor::Drivora2::IItemCellMaker {
public:
    Vexor::Drivora2::ItemCells MakeCells(Engine::GameObject& holder) override {
        return {Engine::Ref<Vexor::Drivora2::BaseItemDisplayer>(holder.CreateChild("Cell").AddComponent<RecordingCell>())};
    }
    Vexor::Drivora2::ClaimItemView* MakeClaimView(Engine::GameObject& parent) override {
        return &parent.CreateChild("ClaimView").AddComponent<RecordingClaimView>();
    }
};

/// Everything above installed, for every test. The trusted time is the device clock, fixed at
/// `start` until a test moves it.
class RewardsTest : public ItemsTest {
protected:
    using ItemData = OtherModules::Inventory::ItemData;
    static inline const Engine::DateTime start{2024, 3, 1, 10, 0, 0, Engine::DateTimeKind::Utc};

    RewardsTest() {
        Engine::Random::InitState(20240301);
        Engine::DateTime::SetUtcNowForTests(start);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
        Engine::Screen::SetResolution(1000, 500);
        ports.Use<Vexor::Drivora2::ITutorialController>(tutorial);
        ports.Use<Vexor::Drivora2::IStoryProgress>(story);
        ports.Use<Vexor::Drivora2::IEquipmentPickers>(pickers);
        ports.Use<Vexor::Drivora2::IGarageScreens, Vexor::Drivora2::ILobbyScreens, Vexor::Drivora2::IShopScreens>(screenDouble);
        ports.Use<Vexor::Drivora2::IItemCellMaker>(std::make_shared<RecordingCellMaker>());
        ports.Use<Vexor::Drivora2::IRewardedAdsModule>(ads);
        ports.Use<Vexor::Drivora2::IShareSheet>(share);
        Vexor::Drivora2::SaveDataManager::Instance().Dispose();

        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::SetLanguageFile({"table", kStrings});
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        Vexor::Drivora2::RegisterRewardScreenTemplates();
        panels = &MakeLayer<Vexor::Drivora2::PanelHUD>("PanelHUD", 0);
        popups = &MakeLayer<Vexor::Drivora2::PopupHUD>("PopupHUD", 10);
        popups->templateFrames = Vexor::Drivora2::RewardScreenTemplateNames();
        for (const char* common : {"CommandPopup", "ConfirmPopup"}) popups->AddTemplate(common);
    }
    ~RewardsTest() override {
        Vexor::Drivora2::SaveDataManager::Instance().Dispose();
        Engine::DateTime::SetUtcNowForTests(std::nullopt);
    }

    /// Moves the trusted time `hours` on.
    static void Pass(double hours) { Engine::DateTime::SetUtcNowForTests(Now() + Engine::TimeSpan::FromHours(hours)); }
    static Engine::DateTime Now() { return Vexor::Drivora2::GlobalTime::GetTime(); }
    /// Lets show and hide animations finish.
    static void Settle() { Engine::Loop::AdvanceSeconds(0.5); }
    /// Presses a button the way a tap does.
    static void Tap(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    /// The notice on top of the popup layer, or nullptr.
    Vexor::Drivora2::CommandPopup* Notice() { return popups->GetFrameOnTop<Vexor::Drivora2::CommandPopup>(); }
    std::string NoticeText() {
        Vexor::Drivora2::CommandPopup* notice = Notice();
        return notice && notice->messageText ? notice->messageText->GetText() : std::string("(no notice)");
    }
    /// The account's misc record loaded from its file (new without one) and initialised.
    static Vexor::Drivora2::UserDataSaveData& LoadMiscRecord() {
        Vexor::Drivora2::UserDataSaveData& record = Vexor::Drivora2::SaveDataManager::Instance().userData;
        record = Vexor::Drivora2::UserDataSaveData::Load();
        record.Init();
        return record;
    }
    /// The misc record file as written, or null.
    static Json MiscFile() {
        const std::optional<std::string> text = Engine::DataFiles::ReadText(Vexor::Drivora2::UserDataPathConfig::USER_DATAS_FILE);
        return text ? Json::parse(*text) : Json();
    }
    /// The names of the tracked events, oldest first.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const TrackedEvent& e : VexorTracking::Instance().Recorded()) names.push_back(e.name);
        return names;
    }

    Vexor::Drivora2::PanelHUD* panels = nullptr;
    Vexor::Drivora2::PopupHUD* popups = nullptr;
    std::shared_ptr<FakeTutorial> tutorial = std::make_shared<FakeTutorial>();
    std::shared_ptr<FakeStory> story = std::make_shared<FakeStory>();
    std::shared_ptr<FakePickers> pickers = std::make_shared<FakePickers>();
    std::shared_ptr<FakeScreens> screenDouble = std::make_shared<FakeScreens>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeShareSheet> share = std::make_shared<FakeShareSheet>();

private:
    static inline const char* kStrings =
        "key,en\n"
        "key_116,OK\n"
        "key_198,Free\n"
        "key_237,No network\n"
        "key_238,No ad ready\n"
        "key_good,Good\n"
        "key_bad,Bad\n"
        "key_auto_restore,Restores in \n"
        "key_maintenance_no_require,Nothing needed\n"
        "key_not_enought_money,Not enough money\n"
        "key_57,Shop\n"
        "key_115,Later\n"
        "key_not_enought_key,Not enough keys\n"
        "key_Free_In_Param,Free in {time}\n"
        "key_refresh_in,Refresh in \n"
        "key_Class,Class\n"
        "key_box_gold,Gold box\n"
        "key_rarity_epic,Epic\n";

    template <typename L>
    static L& MakeLayer(const std::string& name, int order) {
        auto& canvas = Engine::GameObject::Create(name).AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(order);
        auto& layer = canvas.GetGameObject().AddComponent<L>();
        layer.order = order;
        return layer;
    }
};
