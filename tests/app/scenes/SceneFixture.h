/*
 * Supplies the scene tests with a small content store, a boot scene and game hooks whose answers
 * are plain public fields. The constructor works in a fixed order: hooks, bundles and entries,
 * scene registration, the kept objects, and last the opening of the store. One hooks object serves
 * three interfaces, so a test sets a chapter, track or car there and the scene manager reads it
 * during the load. The destructor takes the hooks out again.
 */
#pragma once
// The scene loader on a store built by the test: the world map and three chapters, two cars,
// the game's scenes registered, and the loader, the content facade and the loading popup kept
// across loads on a boot scene.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/content/AddressableLoader.h"
#include "app/content/ports/DownloadableCatalogue.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/ports/StoryProgress.h"
#include "app/scenes/ports/Tutorial.h"
#include "app/screens/LoadingPopup.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Screen.h"
#include "engine/ui/Ui.h"
#include "tests/engine/content/StoreFixture.h"

/// Hooks of the tests: a story of set chapters and tracks and a catalogue of set cars.
class TestSceneHooks : public Vexor::Drivora2::IStoryProgress,
                       public Vexor::Drivora2::ITutorialController,
                       public Vexor::Drivora2::ICarCatalogue {
public:
    void RemoveReference() override { ++removedReferences; }
    int GetCurrentChapterIndex() override { return currentChapter; }
    // Turns the zero-based chapter index into the one-based scene number and puts it first, then
    // adds the extras without duplicates. Chapter 1 with extras 1 and 3 gives 2, 1, 3; an extra 2
    // would be left out.
    std::vector<std::int32_t> GetListChapterNeedToLoad(std::int32_t chapterID, std::int32_t) override {
        std::vector<std::int32_t> list{chapterID + 1};
        for (std::int32_t extra : additiveChapters)
            if (std::find(list.begin(), list.end(), extra) == list.end()) list.push_back(extra);
        return list;
    }
    std::optional<Vexor::Drivora2::StoryTrackMode> GetTrack(std::int32_t, std::int32_t) override { return track; }
    std::optional<std::int64_t> BossCarId(std::int32_t) override { return bossCarId; }
    // Cars come in the order of their ids. The pointers lead into the map itself, so a download
    // marks the test's own car.
    std::vector<Vexor::Drivora2::AddressableBaseData*> GetListCarByTier(std::int32_t tier) override {
        std::vector<Vexor::Drivora2::AddressableBaseData*> list;
        // Looking up a car without a tier adds one with the value 0, so such a car counts as tier
        // 0.
        for (auto& [id, car] : cars)
            if (tiers[id] == tier) list.push_back(&car);
        return list;
    }
    // The check comes first because indexing an unknown id would add an empty car instead of
    // reporting that there is none.
    Vexor::Drivora2::AddressableBaseData* GetCarByID(std::int64_t id) override { return cars.contains(id) ? &cars[id] : nullptr; }

    int removedReferences = 0;
    std::int32_t currentChapter = 0;
    std::vector<std::int32_t> additiveChapters;
    std::optional<Vexor::Drivora2::StoryTrackMode> track;
    std::optional<std::int64_t> bossCarId;
    // A map keeps its elements in place, so pointers handed out stay valid when further cars are
    // added.
    std::map<std::int64_t, Vexor::Drivora2::AddressableBaseData> cars;
    std::map<std::int64_t, std::int32_t> tiers;
};

class SceneTest : public StoreTest {
protected:
    SceneTest() {
        Engine::Screen::SetResolution(1000, 500);
        Vexor::Drivora2::LoadingPopup::RegisterTemplate();
        hooks = std::make_shared<TestSceneHooks>();
        Vexor::Drivora2::IStoryProgress::Install(hooks);
        Vexor::Drivora2::ITutorialController::Install(hooks);
        Vexor::Drivora2::ICarCatalogue::Install(hooks);
        AddBundle("world", std::string(3000, 'w'));
        AddEntry("Worldmap_Final", "scene", "world");
        for (const std::string chapter : {"01", "02", "03"}) {
            // Each chapter depends on the world bundle, so fetching a chapter also needs the
            // world.
            AddBundle("chapter" + chapter, std::string(2000, 'c'), {"world"});
            AddEntry("Chapter" + chapter, "scene", "chapter" + chapter);
        }
        AddBundle("cars", std::string(1000, 'a'));
        AddEntry("CarA", "template", "cars");
        AddEntry("CarB", "template", "cars");
        Vexor::Drivora::GameScenes::Register();
        Engine::Scenes::Register("Boot", [](Engine::Scene&) {});
        Engine::Scenes::Load("Boot");

        auto& canvas = Engine::GameObject::Create("Loader").AddComponent<Engine::Canvas>();
        Engine::GameObject& root = canvas.GetGameObject();
        manager = &root.AddComponent<Vexor::Drivora::SceneManager>();
        manager->IsPersistent = true;
        root.AddComponent<Vexor::Drivora::AddressableLoader>().IsPersistent = true;
        // Created below the root, so keeping the root across loads keeps the popup as well.
        popup = Engine::Templates::Instantiate("LoadingPopup", &root)->GetComponent<Vexor::Drivora2::LoadingPopup>();
        manager->PopupLoad = Engine::Ref<Vexor::Drivora2::LoadingPopup>(popup);
        Engine::Scenes::KeepAcrossLoads(root);
        popup->slider->OnValueChanged().AddListener([this](float value) { bar.push_back(value); });
        // Differs from both the muted 0 and the full 1, so a test can tell a restored volume from
        // a default one.
        Engine::AudioListener::SetVolume(0.7f);
        OpenFolder(1000);
    }
    // The installed hooks and the volume are shared by the whole process and would otherwise reach
    // into the next test.
    ~SceneTest() override {
        Vexor::Drivora2::IStoryProgress::Install(nullptr);
        Vexor::Drivora2::ITutorialController::Install(nullptr);
        Vexor::Drivora2::ICarCatalogue::Install(nullptr);
        Engine::AudioListener::SetVolume(1.0f);
    }

    /// Runs frames of 1/60 s until `done` holds; false after `frames` frames.
    static bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last frame.
        for (int i = 0; i < frames && !done(); ++i) Engine::Loop::Advance(1);
        return done();
    }
    /// Names of the loaded scenes in load order.
    static std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (const Engine::Scene* scene : Engine::Scenes::Loaded()) names.push_back(scene->Name());
        return names;
    }
    /// The store's fetch of each named bundle fails half-way.
    void FailFetchOf(std::vector<std::string> bundles) {
        // The names are copied into the function because it is called during later fetches, after
        // this method has returned. Bundles not named get no failure point and load normally.
        faults->failFetchAt = [bundles](std::string_view bundle) {
            return std::find(bundles.begin(), bundles.end(), bundle) != bundles.end() ? std::optional<double>(0.5) : std::nullopt;
        };
    }

    std::shared_ptr<TestSceneHooks> hooks;
    Vexor::Drivora::SceneManager* manager = nullptr;
    Vexor::Drivora2::LoadingPopup* popup = nullptr;
    std::vector<float> bar;  // every value the popup's bar took
};
