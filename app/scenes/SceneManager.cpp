/*
 * Moves the game between scenes behind the loading popup, by two paths. LoadScene goes through the
 * loading scene to one registered scene; the story and free-roam calls go through it to the
 * downloadable world map and then add chapters on top. Both paths raise isLoadingScene while they
 * work, which turns away further requests unless forced, and both release the store scenes
 * recorded in Lst_CurrSceneAssets by an earlier world load. A world load keeps its state in a
 * shared WorldLoad, and its failures meet in FailWorldLoad, so that several failing chapters end
 * it once.
 */
#include "app/scenes/SceneManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/content/AddressableLoader.h"
#include "app/content/ports/DownloadableCatalogue.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/ports/StoryProgress.h"
#include "app/scenes/ports/Tutorial.h"
#include "app/time/CoroutineController.h"
#include "engine/audio/AudioListener.h"
#include "engine/objects/Scene.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora {

using Engine::ContentHandle;
using Engine::LoadMode;
using Engine::Routine;
using Vexor::Drivora2::ICarCatalogue;
using Vexor::Drivora2::IStoryProgress;
using Vexor::Drivora2::ITutorialController;

namespace {

/// A scene load holds at 0.9 until its activation is allowed.
constexpr float kActivationProgress = 0.9f;

bool ReachedActivation(float progress) { return progress + 1e-6f >= kActivationProgress; }

void Run(const std::function<void()>& action) {
    if (action) action();
}

/// The pause before a load: `seconds` of game time when above 0, else to the end of the frame.
Routine WaitBeforeLoad(float seconds) {
    if (seconds > 0.0f)
        co_await Engine::WaitSeconds(seconds);
    else
        co_await Engine::EndOfFrame{};
}

/// Frees what the previous scene left: tutorial targets, then unused assets, then a second.
Routine FreePreviousScene() {
    ITutorialController::Current().RemoveReference();
    co_await Engine::EndOfFrame{};
    // Tutorial targets are cleared first, so the steps no longer refer to objects of the scene
    // left behind when the unload runs.
    Engine::Content::UnloadUnusedAssets();
    co_await Engine::WaitSeconds(1.0f);
}

}  // namespace

/// One world load: its arguments and what it has opened so far.
struct SceneManager::WorldLoad {
    std::vector<std::int32_t> chapters;
    bool isFreeRoam = false;
    bool autoHidePanel = false;
    Action OnSuccess, OnFail;
    float listenerVolume = 1.0f;  // before the load muted it
    // The same handles are in Lst_CurrSceneAssets while the load goes well; this list tells a
    // failed load which ones are its own.
    std::vector<ContentHandle> opened;
    int count = 0;  // chapters in
    bool failed = false;
};

void SceneManager::LoadScene(const std::string& SceneName, bool autoHidePanel, Action OnSuccess, Action OnFail, bool forceShow) {
    // A refused call gets its OnFail at once. forceShow passes the guard but does not stop a load
    // already running.
    if (isLoadingScene && !forceShow) {
        Run(OnFail);
        return;
    }
    Engine::Log::Info("Release last scenes");
    StartRoutine(ReleaseLastScenes());
    isLoadingScene = true;
    ShowPopup();
    StartRoutine(Load(SceneName, autoHidePanel, std::move(OnSuccess), std::move(OnFail)));
}

void SceneManager::LoadScene(int) { throw std::logic_error("SceneManager::LoadScene(int) is not implemented"); }

void SceneManager::LoadStoryMode(std::vector<std::int32_t> Lst_ChapterIDs, bool needLoadRoad, bool autoHidePanel, Action OnSuccess,
                                 Action OnFail) {
    StartRoutine(IELoadMap(std::move(Lst_ChapterIDs), false, needLoadRoad, autoHidePanel, std::move(OnSuccess), std::move(OnFail)));
}

void SceneManager::LoadFreeRoam(bool autoHidePanel, Action OnSuccess, Action OnFail) {
    StartRoutine(IELoadMap({}, true, true, autoHidePanel, std::move(OnSuccess), std::move(OnFail)));
}

StoryDownloads SceneManager::ListStoryDownloads(std::int32_t chapterID, std::int32_t trackID) {
    IStoryProgress& hooks = IStoryProgress::Current();
    ICarCatalogue& catalogue = ICarCatalogue::Current();
    StoryDownloads needs;
    needs.chapters = hooks.GetListChapterNeedToLoad(chapterID, trackID);
    for (std::int32_t chapter : needs.chapters) {
        std::string scene = GameScenes::ChapterScene(chapter);
        // Chapters {2, 1, 2} give the scenes Chapter02 and Chapter01: the order is kept and a
        // repeat is listed once.
        if (std::find(needs.scenes.begin(), needs.scenes.end(), scene) == needs.scenes.end()) needs.scenes.push_back(std::move(scene));
    }
    const std::optional<Vexor::Drivora2::StoryTrackMode> track = hooks.GetTrack(chapterID, trackID);
    if (!track) return needs;  // no track record: no car to fetch
    for (Vexor::Drivora2::AddressableBaseData* car : catalogue.GetListCarByTier(track->CarTier))
        if (car && !car->WasDownloaded()) needs.assets.push_back(car);
    if (track->IsBoss) {
        const std::optional<std::int64_t> bossId = hooks.BossCarId(chapterID);
        Vexor::Drivora2::AddressableBaseData* boss = bossId ? catalogue.GetCarByID(*bossId) : nullptr;
        // The boss may belong to the track's tier and be listed already. Unlike the tier cars it
        // is added without a look at its downloaded flag.
        if (boss && std::find(needs.assets.begin(), needs.assets.end(), boss) == needs.assets.end()) needs.assets.push_back(boss);
    }
    return needs;
}

void SceneManager::DownloadThenLoadStoryMode(std::int32_t chapterID, std::int32_t trackID, bool autoHidePanel, Action OnSuccess,
                                             Action OnFail) {
    StoryDownloads needs = ListStoryDownloads(chapterID, trackID);
    // The download can outlast this manager. The reference is checked when it ends, and with the
    // manager gone no story load starts and neither callback is run by it.
    const Engine::Ref<SceneManager> self(this);
    Action load = [self, chapters = std::move(needs.chapters), chapterID, autoHidePanel, OnSuccess, OnFail] {
        if (SceneManager* manager = self.Get()) manager->LoadStoryMode(chapters, chapterID > 0, autoHidePanel, OnSuccess, OnFail);
    };
    Vexor::Drivora2::CoroutineController::Start(
        AddressableLoader::Runner().IEDownloadScenes(std::move(needs.scenes), std::move(needs.assets), std::move(load), std::move(OnFail)));
}

Routine SceneManager::Load(std::string SceneName, bool autoHidePanel, Action onComplete, Action onFail) {
    isLoadingScene = true;
    SetProgress(0.0f);
    co_await WaitBeforeLoad(DelayTime);
    // The single load of the loading scene replaces the old scene, so that its assets can be freed
    // before the target is brought in. If it cannot be loaded, the target is still tried.
    if (const auto loading = Engine::Scenes::LoadAsync(GameScenes::kLoading, LoadMode::Single)) {
        const auto done = [loading] { return loading->IsDone(); };
        co_await Engine::WaitUntil(done);
    }
    co_await FreePreviousScene();

    const auto target = Engine::Scenes::LoadAsync(SceneName, LoadMode::Single);
    if (!target) {  // not a registered scene (logged): the load ends as a failure
        HidePopup();
        // Lowered before onFail, so the callback may start another load.
        isLoadingScene = false;
        Run(onFail);
        co_return;
    }
    target->SetAllowSceneActivation(false);
    while (!target->IsDone()) {
        SetProgress(target->Progress());
        // Progress holds at 0.9 until this is allowed, so the loop would not end without it.
        if (ReachedActivation(target->Progress())) target->SetAllowSceneActivation(true);
        co_await Engine::NextFrame{};
    }
    SetProgress(1.0f);
    if (autoHidePanel) HidePopup();
    // Lowered before onComplete, so a load started there is accepted, the opposite of the order in
    // IELoadChapter.
    isLoadingScene = false;
    Run(onComplete);
}

Routine SceneManager::ReleaseLastScenes() {
    co_await Engine::EndOfFrame{};
    // Taken out at once, so that a handle recorded meanwhile stays for the next release.
    for (const ContentHandle& handle : std::exchange(Lst_CurrSceneAssets, {}))
        if (handle.IsValid() && handle.IsDone()) AddressableLoader::ReleaseSceneHandle(handle);
    co_await Engine::EndOfFrame{};
}

Routine SceneManager::IELoadMap(std::vector<std::int32_t> Lst_ChapterIDs, bool isFreeRoam, bool, bool autoHidePanel, Action OnSuccess,
                                Action OnFail) {
    if (isLoadingScene) co_return;  // dropped without a callback, and nothing is released
    StartRoutine(ReleaseLastScenes());
    auto world = std::make_shared<WorldLoad>();
    world->chapters = std::move(Lst_ChapterIDs);
    world->isFreeRoam = isFreeRoam;
    world->autoHidePanel = autoHidePanel;
    world->OnSuccess = std::move(OnSuccess);
    world->OnFail = std::move(OnFail);

    isLoadingScene = true;
    ShowPopup();
    SetProgress(0.0f);
    co_await WaitBeforeLoad(DelayTime);
    if (const auto loading = Engine::Scenes::LoadAsync(GameScenes::kLoading, LoadMode::Single)) {
        const auto reached = [loading] { return loading->IsDone() || ReachedActivation(loading->Progress()); };
        co_await Engine::WaitUntil(reached);
    }
    co_await FreePreviousScene();
    world->listenerVolume = Engine::AudioListener::Volume();
    Engine::AudioListener::SetVolume(0.0f);  // the race controller raises it once the race scene is ready

    const Engine::Ref<SceneManager> self(this);
    AddressableLoader::LoadMap(
        GameScenes::kWorldmap, LoadMode::Single, false,
        [self](float p) {
            // Capped at 0.9, since the chapters are still to come: a map progress of 1 shows as
            // 0.9.
            if (SceneManager* manager = self.Get()) manager->SetProgress(std::min(p, kActivationProgress));
        },
        [self, world](ContentHandle handle) {
            SceneManager* manager = self.Get();
            // No manager is left to record the handle, so it is released here.
            if (!manager) return AddressableLoader::ReleaseSceneHandle(handle);
            if (const auto load = handle.SceneLoad()) load->SetAllowSceneActivation(true);
            // Recorded twice: for the release at the next load, and for the clean-up if a chapter
            // fails.
            manager->Lst_CurrSceneAssets.push_back(handle);
            world->opened.push_back(handle);
            manager->SetProgress(kActivationProgress);
            Engine::Scenes::LoadAsync(GameScenes::kWorldmapLogic, LoadMode::Additive);
            manager->StartRoutine(manager->IELoadChapter(world));
        },
        [self, world](ContentHandle handle) {
            if (SceneManager* manager = self.Get()) manager->FailWorldLoad(world, handle);
        });
}

Routine SceneManager::IELoadChapter(std::shared_ptr<WorldLoad> world) {
    world->count = 0;
    std::vector<std::int32_t> chapters = world->chapters;
    if (world->isFreeRoam) {
        chapters.clear();
        const std::int32_t current = IStoryProgress::Current().GetCurrentChapterIndex();
        // Index 2 as the current chapter gives chapters 1, 2 and 3; the index starts at 0 and the
        // scene numbers at 1.
        for (std::int32_t chapter = 1; chapter <= current + 1; ++chapter) chapters.push_back(chapter);
    }
    const int total = static_cast<int>(chapters.size());
    const Engine::Ref<SceneManager> self(this);
    for (std::int32_t chapter : chapters) {
        // Each chapter load is started without waiting for the one before, so they may come in any
        // order and count tells how many are in.
        AddressableLoader::LoadMap(
            GameScenes::ChapterScene(chapter), LoadMode::Additive, true, {},
            [self, world](ContentHandle handle) {
                SceneManager* manager = self.Get();
                // A chapter that arrives after the failure is released at once, as the clean-up
                // may have emptied opened already.
                if (!manager || world->failed) return AddressableLoader::ReleaseSceneHandle(handle);
                manager->Lst_CurrSceneAssets.push_back(handle);
                world->opened.push_back(handle);
                ++world->count;
            },
            [self, world](ContentHandle handle) {
                if (SceneManager* manager = self.Get()) manager->FailWorldLoad(world, handle);
            });
    }
    // An empty chapter list is finished at once, with the world map alone.
    const auto finished = [world, total] { return world->failed || world->count >= total; };
    co_await Engine::WaitUntil(finished);
    if (world->failed) co_return;
    SetProgress(1.0f);
    if (world->autoHidePanel) HidePopup();
    Run(world->OnSuccess);
    isLoadingScene = false;  // after OnSuccess: a load started there is refused unless forced
}

void SceneManager::FailWorldLoad(const std::shared_ptr<WorldLoad>& world, ContentHandle failed) {
    // Done before the test below, so that each failed handle is released even when another failure
    // came first.
    AddressableLoader::ReleaseSceneHandle(failed);
    if (world->failed) return;
    world->failed = true;
    // Taken out so that the next ReleaseLastScenes does not release them a second time;
    // EndFailedWorldLoad does it.
    for (const ContentHandle& handle : world->opened) std::erase(Lst_CurrSceneAssets, handle);
    StartRoutine(EndFailedWorldLoad(world));
}

Routine SceneManager::EndFailedWorldLoad(std::shared_ptr<WorldLoad> world) {
    if (!world->opened.empty()) {
        // The world map was let in at its success; once it is in, the game goes back to the
        // loading scene, so that no released scene is left as the last one loaded.
        for (const ContentHandle& handle : world->opened) {
            const std::shared_ptr<Engine::AsyncLoad> load = handle.SceneLoad();
            // A handle without a scene load counts as in, as there is nothing to wait for.
            const auto in = [load] { return !load || load->IsDone(); };
            co_await Engine::WaitUntil(in);
        }
        Engine::Scenes::Load(GameScenes::kLoading, LoadMode::Single);
    }
    // Comes after the waits and the change of scene, so that no scene is released while its load
    // is still running.
    for (const ContentHandle& handle : std::exchange(world->opened, {})) AddressableLoader::ReleaseSceneHandle(handle);
    Engine::AudioListener::SetVolume(world->listenerVolume);
    HidePopup();
    isLoadingScene = false;
    // Runs last, with the popup hidden and the flag down, so OnFail may start a new load.
    Run(world->OnFail);
}

void SceneManager::SetProgress(float value) {
    _progress = value;
    if (Vexor::Drivora2::LoadingPopup* popup = PopupLoad.Get()) popup->UpdatePercentage(value);
}

void SceneManager::ShowPopup() {
    if (Vexor::Drivora2::LoadingPopup* popup = PopupLoad.Get()) popup->Show();
}

void SceneManager::HidePopup() {
    if (Vexor::Drivora2::LoadingPopup* popup = PopupLoad.Get()) popup->Hide();
}

}  // namespace Vexor::Drivora
