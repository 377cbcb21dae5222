#pragma once
// The game's scene loader. Every change goes through the built-in "Loading-Scene" so that the
// previous scene is gone and its memory freed before the next one loads; a world load composes
// the race world out of the downloadable world map, its built-in logic scene and one
// downloadable scene per story chapter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/content/AddressableBaseData.h"
#include "app/screens/LoadingPopup.h"
#include "core/base/DrivoraSingleton.h"
#include "engine/content/ContentStore.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace Vexor::Drivora {

/// What a story track needs on the device before its world load.
struct StoryDownloads {
    /// Chapter numbers (1-based) in load order.
    std::vector<std::int32_t> chapters;
    /// Their scenes, without repeats.
    std::vector<std::string> scenes;
    /// The cars to fetch.
    std::vector<Vexor::Drivora2::AddressableBaseData*> assets;
};

/// Moves the game from one scene to the next, one change at a time. Placed in the boot scene
/// with IsPersistent set (its routines run on its own object across the single loads); keeps
/// the handles of the downloadable scenes it opened and releases them at the next change.
class SceneManager : public Vexor::Drivora::Singleton<SceneManager> {
public:
    using Action = std::function<void()>;

    /// Pause before a load begins (s of game time); set while the scene is authored.
    float DelayTime = 0.0f;
    /// The loader's own loading popup, kept across scene loads; set while authored. Other
    /// parts hide it when their scene is ready.
    Engine::Ref<Vexor::Drivora2::LoadingPopup> PopupLoad;
    /// Set while authored; not used.
    Engine::Ref<Engine::Image> ImgFade;
    /// True while a load runs; the race controller reads it to refuse quitting during a load.
    bool isLoadingScene = false;
    /// The downloadable scenes opened by the last world load.
    std::vector<Engine::ContentHandle> Lst_CurrSceneAssets;

    /// The current progress, 0 to 1.
    float Progress() const { return _progress; }

    /// Loads a built-in scene through "Loading-Scene", hiding the popup at the end when asked,
    /// then runs OnSuccess. While a load runs it is refused (OnFail at once, nothing else
    /// changes) unless forced, which starts a second load beside the first.
    void LoadScene(const std::string& SceneName, bool autoHidePanel, Action OnSuccess = {}, Action OnFail = {}, bool forceShow = false);
    /// Not implemented: throws std::logic_error.
    void LoadScene(int v);
    /// A world load for a story race: the world map, its logic scene and the listed chapters.
    /// Dropped without a callback while a load runs. `needLoadRoad` changes nothing.
    void LoadStoryMode(std::vector<std::int32_t> Lst_ChapterIDs, bool needLoadRoad, bool autoHidePanel, Action OnSuccess = {},
                       Action OnFail = {});
    /// A world load for free roam: chapters 1 to the current one.
    void LoadFreeRoam(bool autoHidePanel, Action OnSuccess = {}, Action OnFail = {});
    /// Downloads what the track (0-based chapter and track index) needs on the routine runner,
    /// then starts its story world load; a failed download runs OnFail.
    void DownloadThenLoadStoryMode(std::int32_t chapterID, std::int32_t trackID, bool autoHidePanel, Action OnSuccess = {},
                                   Action OnFail = {});
    /// The chapters, scenes and cars the track needs: the cars of the track's tier not yet
    /// downloaded and, on a boss track, the chapter's boss car whatever its flag, listed once.
    static StoryDownloads ListStoryDownloads(std::int32_t chapterID, std::int32_t trackID);

    void Awake() override { Singleton::Awake(); }
    void OnDestroy() override { Singleton::OnDestroy(); }

private:
    struct WorldLoad;

    Engine::Routine Load(std::string SceneName, bool autoHidePanel, Action onComplete, Action onFail);
    Engine::Routine ReleaseLastScenes();
    Engine::Routine IELoadMap(std::vector<std::int32_t> Lst_ChapterIDs, bool isFreeRoam, bool needLoadRoad, bool autoHidePanel,
                              Action OnSuccess, Action OnFail);
    Engine::Routine IELoadChapter(std::shared_ptr<WorldLoad> world);
    /// Ends a world load at its first failed scene; later failures only release their operation.
    void FailWorldLoad(const std::shared_ptr<WorldLoad>& world, Engine::ContentHandle failed);
    /// Leaves the failed world, releases its scenes, then restores the loader and runs OnFail once.
    Engine::Routine EndFailedWorldLoad(std::shared_ptr<WorldLoad> world);
    void SetProgress(float value);
    void ShowPopup();
    void HidePopup();

    float _progress = 0.0f;
};

}  // namespace Vexor::Drivora
