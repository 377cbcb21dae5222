/*
 * Keeps the scene builders by name and loads, unloads and switches scenes, which World owns. A
 * load creates the Scene, runs its builder, wakes the roots and then tells the listeners.
 * Asynchronous operations wait in a queue that UpdateAsync works through, ending in the same Load
 * or Unload. Waking and listeners run outside code that can unload the scene being entered, so
 * Load follows it through handles instead of pointers.
 */
#include <deque>
#include <map>

#include "engine/objects/ObjectRegistry.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

struct SceneRegistry {
    // The transparent std::less<> lets lookups take a string_view without building a string.
    std::map<std::string, std::function<void(Scene&)>, std::less<>> builders;
    Signal<const Ref<Scene>&, LoadMode> loaded;
    int asyncFrames = 3;
    std::deque<std::shared_ptr<AsyncLoad>> operations;
};

SceneRegistry& Registry() {
    static SceneRegistry registry;
    return registry;
}

void DestroyRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>>& roots) {
    World& w = World::Get();
    // The size is read afresh in every round because DestroyNow may take the root out of this list
    // itself.
    while (!roots.empty()) {
        const std::size_t before = roots.size();
        w.DestroyNow(*roots.back());
        if (roots.size() == before) roots.pop_back();  // already destroyed; drop what is left of it
    }
    (void)scene;
}

}  // namespace

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots)
        if (!r->destroyed) out.push_back(r.get());
    return out;
}

void AsyncLoad::OnCompleted(std::function<void(AsyncLoad&)> action) {
    if (!action) return;
    if (done)
        action(*this);
    else
        completed.push_back(std::move(action));
}

void AsyncLoad::Complete() {
    progress = 1.0f;
    done = true;
    // The list is moved out and done is already true, so an action that calls OnCompleted again
    // has its new action run at once and never changes the list being walked.
    auto actions = std::move(completed);
    completed.clear();
    for (auto& a : actions) a(*this);
}

void Scenes::Register(std::string name, std::function<void(Scene&)> build) { Registry().builders[std::move(name)] = std::move(build); }

bool Scenes::IsRegistered(std::string_view name) { return Registry().builders.contains(name); }

Scene* Scenes::Load(std::string_view name, LoadMode mode) {
    SceneRegistry& reg = Registry();
    const auto it = reg.builders.find(name);
    if (it == reg.builders.end()) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been registered", name);
        return nullptr;
    }
    World& w = World::Get();
    if (mode == LoadMode::Single) {
        // World is emptied before the teardown, so code run by the objects being destroyed finds
        // no loaded or active scene.
        auto old = std::move(w.scenes);
        w.scenes.clear();
        w.active = nullptr;
        for (auto& s : old) {
            DestroyRoots(*s, s->roots);
            s->loaded = false;
            // Releasing the id now makes Refs to the scene read as none, while the Scene itself
            // moves to the graveyard instead of being deleted under a caller that may still be
            // using it.
            ObjectRegistry::Get().Release(s->Id());
            w.graveyard.push_back(std::move(s));
        }
    }
    w.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::string(name), Scene::Kind::Loaded)));
    Scene& scene = *w.scenes.back();
    if (mode == LoadMode::Single || !w.active) w.active = &scene;

    // Saved and restored because a builder may itself load a scene, after which new objects must
    // go to the outer one again.
    Scene* previousTarget = w.buildTarget;
    ++w.constructing;
    w.buildTarget = &scene;
    const auto build = it->second;  // the builder may register scenes
    build(scene);
    w.buildTarget = previousTarget;
    --w.constructing;

    scene.loaded = true;
    if (mode == LoadMode::Single) Time::MarkLevelLoaded();
    const Ref<Scene> alive(scene);
    // Ids are gathered first because waking a root may add or remove roots or unload the scene;
    // roots that are gone by their turn are skipped.
    std::vector<ObjectId> roots;
    for (const auto& r : scene.roots) roots.push_back(r->Id());
    for (ObjectId id : roots)
        if (auto* o = dynamic_cast<GameObject*>(detail::Resolve(id))) w.RefreshActive(*o);
    if (!alive) return nullptr;
    reg.loaded.Raise(alive, mode);
    // Gives nullptr when a listener has unloaded the scene in the meantime.
    return alive.Get();
}

std::shared_ptr<AsyncLoad> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncLoad>();
    op->sceneName = std::string(name);
    op->mode = mode;
    Registry().operations.push_back(op);
    return op;
}

bool Scenes::Unload(Scene& scene) {
    World& w = World::Get();
    if (scene.kind != Scene::Kind::Loaded || !scene.loaded) {
        Log::Error("Scene '{0}' is not a loaded scene", scene.name);
        return false;
    }
    if (w.scenes.size() <= 1) {
        Log::Error("Unloading the last loaded scene '{0}' is not supported", scene.name);
        return false;
    }
    DestroyRoots(scene, scene.roots);
    scene.loaded = false;
    for (auto it = w.scenes.begin(); it != w.scenes.end(); ++it) {
        if (it->get() != &scene) continue;
        ObjectRegistry::Get().Release(scene.Id());
        w.graveyard.push_back(std::move(*it));
        w.scenes.erase(it);
        break;
    }
    if (w.active == &scene) w.active = w.scenes.empty() ? nullptr : w.scenes.front().get();
    return true;
}

std::shared_ptr<AsyncLoad> Scenes::UnloadAsync(Scene& scene) {
    auto op = std::make_shared<AsyncLoad>();
    op->isUnload = true;
    // Held as a handle, since the scene may be gone before its turn comes; the operation then
    // simply completes.
    op->target = Ref<Scene>(scene);
    op->sceneName = scene.name;
    Registry().operations.push_back(op);
    return op;
}

Scene* Scenes::ActiveScene() { return World::Get().active; }

bool Scenes::SetActiveScene(Scene& scene) {
    if (scene.kind != Scene::Kind::Loaded || !scene.loaded) {
        Log::Error("Scene '{0}' cannot be made active: it is not loaded", scene.name);
        return false;
    }
    World::Get().active = &scene;
    return true;
}

Scene* Scenes::GetByName(std::string_view name) {
    for (const auto& s : World::Get().scenes)
        if (s->name == name) return s.get();
    return nullptr;
}

std::vector<Scene*> Scenes::Loaded() {
    std::vector<Scene*> out;
    for (const auto& s : World::Get().scenes) out.push_back(s.get());
    return out;
}

Scene& Scenes::KeptScene() {
    World& w = World::Get();
    if (!w.kept) w.kept.reset(new Scene("KeptAcrossLoads", Scene::Kind::Kept));
    return *w.kept;
}

void Scenes::KeepAcrossLoads(GameObject& object) {
    if (object.destroyed) return;
    GameObject& root = object.Root();
    if (&root != &object) Log::Warning("Only root objects can be kept across loads; keeping the root of {0}", object.Name());
    Scene& kept = KeptScene();
    if (root.scene == &kept) return;
    World& w = World::Get();
    std::unique_ptr<GameObject> owned = w.Detach(root);
    if (!owned) return;
    w.AttachTo(std::move(owned), nullptr, kept);
    w.RefreshActive(root);
}

SignalKey Scenes::AddLoadedListener(std::function<void(Scene&, LoadMode)> listener) {
    return Registry().loaded.Add([listener = std::move(listener)](const Ref<Scene>& scene, LoadMode mode) {
        if (Scene* entered = scene.Get()) listener(*entered, mode);  // none once a listener has unloaded it
    });
}

void Scenes::RemoveLoadedListener(SignalKey id) { Registry().loaded.Remove(id); }

// At least one frame, since UpdateAsync divides 0.9 by this number.
void Scenes::SetAsyncLoadFrames(int frames) { Registry().asyncFrames = std::max(1, frames); }

void Scenes::UpdateAsync() {
    SceneRegistry& reg = Registry();
    if (reg.operations.empty()) return;
    // With the default of 3 the step is 0.3, so a load at the head goes 0.3, 0.6, 0.9 and is
    // carried out in the third call. Loads waiting behind it advance as well.
    const float step = 0.9f / static_cast<float>(reg.asyncFrames);
    for (auto& op : reg.operations)
        if (!op->isUnload) op->progress = std::min(0.9f, op->progress + step);
    // Operations complete in order, at most one a frame; one held at 0.9 holds the rest.
    const std::shared_ptr<AsyncLoad> head = reg.operations.front();
    if (head->isUnload) {
        reg.operations.pop_front();
        if (Scene* s = head->target.Get()) Unload(*s);
        head->Complete();
        return;
    }
    // The tolerance covers rounding in the summed steps, which can end just under 0.9.
    if (head->progress + 1e-6f < 0.9f || !head->allowActivation) return;
    // Taken off the queue before Load, whose hooks may queue operations or call Reset and empty
    // the queue; `head` keeps the operation alive.
    reg.operations.pop_front();
    head->scene = Ref<Scene>(Load(head->sceneName, head->mode));
    head->Complete();
}

void Scenes::Reset() {
    // Operations dropped here never complete: their OnCompleted actions do not run and IsDone
    // stays false. Builders and asyncFrames are kept.
    Registry().operations.clear();
    Registry().loaded.Clear();
    World::Get().Reset();
}

}  // namespace Engine
