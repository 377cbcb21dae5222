#pragma once
// Scenes: registered by name, built in code, loaded singly or additively.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"

namespace Engine {

/// How a load treats the scenes already loaded.
enum class LoadMode { Single, Additive };

/// A loaded scene and its root objects.
class Scene final : public Object {
public:
    ~Scene() override;
    const std::string& Name() const { return name; }
    std::string ToString() const override { return name; }
    /// Root objects in order.
    std::vector<GameObject*> RootObjects() const;
    int RootCount() const { return static_cast<int>(roots.size()); }
    /// True while the scene is loaded (the kept scene always is).
    bool IsLoaded() const { return loaded; }
    /// Objects of the kept scene survive every scene load.
    bool IsKeptScene() const { return kind == Kind::Kept; }

private:
    friend struct World;
    friend class GameObject;
    friend class Scenes;
    friend class Templates;
    enum class Kind { Loaded, Kept, Templates };
    Scene(std::string name, Kind kind) : name(std::move(name)), kind(kind) {}

    std::string name;
    Kind kind;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

/// Progress of an asynchronous scene load or unload.
class AsyncLoad {
public:
    /// 0 to 1; a load holds at 0.9 until activation is allowed.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    /// While false, a load stops at 0.9 and later loads wait behind it.
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool value) { allowActivation = value; }
    /// The scene once loaded (nullptr before, and for unloads).
    Scene* LoadedScene() const { return scene.Get(); }
    /// Runs `action` when the operation completes (at once when it has).
    void OnCompleted(std::function<void(AsyncLoad&)> action);

private:
    friend class Scenes;
    std::string sceneName;
    LoadMode mode = LoadMode::Single;
    bool isUnload = false;
    Ref<Scene> target;
    float progress = 0.0f;
    bool done = false;
    bool allowActivation = true;
    Ref<Scene> scene;
    std::vector<std::function<void(AsyncLoad&)>> completed;
    void Complete();
};

/// The scene registry and loader.
class Scenes {
public:
    /// Registers a scene by name; `build` creates its objects (GameObject::Create puts them in it).
    static void Register(std::string name, std::function<void(Scene&)> build);
    static bool IsRegistered(std::string_view name);

    /// Loads a registered scene at once; Single unloads every loaded scene first (kept objects stay).
    /// Returns nullptr with a logged error when the name is not registered.
    static Scene* Load(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Starts a load that completes on a later frame; nullptr when the name is not registered.
    static std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Unloads a loaded scene at once (its objects are destroyed). The last loaded scene cannot be unloaded.
    static bool Unload(Scene& scene);
    /// Unloads on the next frame.
    static std::shared_ptr<AsyncLoad> UnloadAsync(Scene& scene);

    /// The scene new objects go to; the first loaded scene unless another was chosen.
    static Scene* ActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetByName(std::string_view name);
    /// Loaded scenes in load order (the kept scene is not among them).
    static std::vector<Scene*> Loaded();
    /// The scene that holds objects kept across loads.
    static Scene& KeptScene();
    /// Moves the object's root to the kept scene so it survives scene loads.
    static void KeepAcrossLoads(GameObject& object);

    /// Adds a hook run when a scene has been entered (after its objects woke); returns an id for
    /// removal. Once a hook unloads the scene (loading another singly), the rest skip it.
    static SignalKey AddLoadedListener(std::function<void(Scene&, LoadMode)> listener);
    static void RemoveLoadedListener(SignalKey id);
    /// Frames an asynchronous load takes to reach 0.9 (default 3).
    static void SetAsyncLoadFrames(int frames);

    /// Loop side: advances asynchronous operations.
    static void UpdateAsync();
    /// Unloads everything, kept objects included; registrations stay (tests and shutdown).
    static void Reset();
};

}  // namespace Engine
