#pragma once
// The download code on a store built by the test: the popup layer with the confirmation and
// download popups, the string table, the content facade and the configuration root.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/content/AddressableLoader.h"
#include "app/content/DataManager.h"
#include "app/content/DownloadingPopup.h"
#include "app/tracking/VexorTracking.h"
#include "core/text/Localization.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/input/Screen.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "tests/engine/content/StoreFixture.h"

/// A catalogue of the tests: its entries refresh through the store, and each refresh is noted.
class TestCatalogue : public Vexor::Drivora2::IDownloadedCatalogue {
public:
    TestCatalogue(std::string name, std::vector<std::string> keys, std::vector<std::string>* notes) : name(std::move(name)), notes(notes) {
        for (std::string& key : keys) entries.push_back({std::move(key)});
    }
    void CheckDownloadedStatus(std::function<void()> onSuccess) override {
        std::vector<Vexor::Drivora2::AddressableBaseData*> all;
        for (auto& e : entries) all.push_back(&e);
        Vexor::Drivora2::UpdateDownloadedStatus(all, [this, onSuccess] {
            notes->push_back(name);
            if (onSuccess) onSuccess();
        });
    }
    std::string name;
    std::vector<Vexor::Drivora2::AddressableBaseData> entries;
    std::vector<std::string>* notes;
};

/// A character configuration whose clothing refreshes through a catalogue of the tests.
class TestCharacterConfig : public Vexor::Drivora2::CharacterConfigSO {
public:
    TestCharacterConfig(Vexor::Drivora2::EGender gender, TestCatalogue* clothing) : clothing(clothing) { Gender = gender; }
    void CheckDownloadedStatus(std::function<void()> onSuccess) override { clothing->CheckDownloadedStatus(std::move(onSuccess)); }
    TestCatalogue* clothing;
};

/// The garage as the start-up refresh reaches it: the cars, rims and wings catalogues of the test.
class TestGarage : public Vexor::Drivora2::ICarCatalogue {
public:
    Vexor::Drivora2::IDownloadedCatalogue* Downloadable(Vexor::Drivora2::GarageCatalogue kind) override {
        const auto index = static_cast<std::size_t>(kind);
        return index < catalogues.size() ? catalogues[index] : nullptr;
    }
    std::vector<Vexor::Drivora2::IDownloadedCatalogue*> catalogues;
};

/// The store holds cars (A 2 MB, B 1 MB on a 0.5 MB shared bundle), rims, wings, clothing of
/// both genders and two scenes; the installed garage and the configuration root list them.
class DownloadTest : public StoreTest {
protected:
    static constexpr std::int64_t kMB = 1024 * 1024;

    DownloadTest() {
        Engine::Application::SetPersistentDataPath(root / "data");
        Engine::Preferences::ReloadForTests();
        Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
        Engine::Screen::SetResolution(1000, 500);
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        Vexor::Drivora2::DownloadingPopup::RegisterTemplate();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::LoadBuiltInTable();
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        auto& canvas = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        popups = &canvas.GetGameObject().AddComponent<Vexor::Drivora2::PopupHUD>();
        popups->AddTemplate("ConfirmPopup").AddTemplate("DownloadingPopup");
        Engine::GameObject::Create("AddressableLoader").AddComponent<Vexor::Drivora::AddressableLoader>();
        data = &Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>();
        VexorTracking::Instance().ClearRecorded();

        AddBundle("shared", std::string(kMB / 2, 's'));
        AddBundle("car_a", std::string(2 * kMB, 'a'), {"shared"});
        AddBundle("car_b", std::string(kMB, 'b'), {"shared"});
        AddBundle("rims", std::string(1000, 'r'));
        AddBundle("wings", std::string(1000, 'w'));
        AddBundle("clothing_female", std::string(1000, 'f'));
        AddBundle("clothing_male", std::string(1000, 'm'));
        AddBundle("scenes", std::string(3000, 'c'));
        AddEntry("CarA", "template", "car_a", {"all"});
        AddEntry("CarB", "template", "car_b", {"all"});
        AddEntry("Rim1", "template", "rims", {"default", "all"});
        AddEntry("Wing1", "template", "wings", {"default", "all"});
        AddEntry("ClothF", "template", "clothing_female", {"default", "all"});
        AddEntry("ClothM", "template", "clothing_male", {"default", "all"});
        AddEntry("Chapter01", "scene", "scenes", {"all"});
        AddEntry("Worldmap_Final", "scene", "scenes", {"all"});
    }
    ~DownloadTest() override {
        Engine::Loop::Reset();
        Engine::Preferences::ReloadForTests();
        Engine::Application::ResetForTests();
    }

    /// Opens the folder store, copying 256 KiB a frame.
    void Open() { OpenFolder(256 * 1024); }

    /// Installs catalogues of the cars, rims and wings as the garage's, and both clothing sets into
    /// the configuration root.
    void InstallCatalogues(std::vector<std::string> cars = {"CarA", "CarB"}) {
        using Vexor::Drivora2::EGender;
        catalogues.clear();
        catalogues.push_back(std::make_unique<TestCatalogue>("cars", std::move(cars), &notes));
        catalogues.push_back(std::make_unique<TestCatalogue>("rims", std::vector<std::string>{"Rim1"}, &notes));
        catalogues.push_back(std::make_unique<TestCatalogue>("wings", std::vector<std::string>{"Wing1"}, &notes));
        catalogues.push_back(std::make_unique<TestCatalogue>("female", std::vector<std::string>{"ClothF"}, &notes));
        catalogues.push_back(std::make_unique<TestCatalogue>("male", std::vector<std::string>{"ClothM"}, &notes));
        auto garage = std::make_shared<TestGarage>();
        garage->catalogues = {catalogues[0].get(), catalogues[1].get(), catalogues[2].get()};
        Vexor::Drivora2::ICarCatalogue::Install(garage);
        characters.clear();
        characters.push_back(std::make_unique<TestCharacterConfig>(EGender::Female, catalogues[3].get()));
        characters.push_back(std::make_unique<TestCharacterConfig>(EGender::Male, catalogues[4].get()));
        data->ConfigCharacters = {characters[0].get(), characters[1].get()};
    }

public:  // table cases reach these through the fixture
    /// Names of the tracking events sent so far.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const TrackedEvent& e : VexorTracking::Instance().Recorded()) names.push_back(e.name);
        return names;
    }
    /// Lets show animations finish and buttons be wired.
    static void Settle() { Engine::Loop::AdvanceSeconds(0.3); }
    static void Tap(Engine::GameObject& object) { Engine::EventSystem::Click(object); }
    /// A point of the dimmed area outside a popup's box.
    static void TapOutside() { Engine::EventSystem::Click(Engine::Vector2{20.0f, 20.0f}); }
    /// The question on top of the popup layer, or nullptr.
    Vexor::Drivora2::ConfirmPopup* Question() { return popups->GetFrameOnTop<Vexor::Drivora2::ConfirmPopup>(); }
    /// The download popup when it is open, or nullptr.
    Vexor::Drivora2::DownloadingPopup* Downloading() { return popups->GetActiveFrame<Vexor::Drivora2::DownloadingPopup>(); }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : "<none>"; }

    Vexor::Drivora2::PopupHUD* popups = nullptr;
    Vexor::Drivora::DataManager* data = nullptr;
    std::vector<std::unique_ptr<TestCatalogue>> catalogues;
    std::vector<std::unique_ptr<TestCharacterConfig>> characters;
    std::vector<std::string> notes;
};
