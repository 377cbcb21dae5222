/*
 * Drives components through their life: RefreshActive wakes and enables them as their object
 * becomes active, RunStarts gives them their first Start and enters them in the per-frame lists,
 * and the Run passes call their hooks from there. Hooks may create, disable or destroy objects at
 * any point, so flags are set before hooks are called, queues hold ids instead of pointers, and
 * list entries are blanked instead of erased. Destroyed objects wait in the graveyard until
 * EndOfFrame, which then closes the gaps in the lists.
 */
#include "engine/objects/World.h"

#include <algorithm>
#include <bit>
#include <type_traits>

#include "engine/objects/ObjectRegistry.h"
#include "engine/platform/Log.h"
#include "engine/time/Invoker.h"
#include "engine/time/Routine.h"

namespace Engine {

World& World::Get() {
    // Never destroyed: component destructors must not run during static destruction.
    static World* world = new World;
    return *world;
}

// A template scene is never live, so objects in it stay inactive; a loaded scene counts once its
// `loaded` flag is set.
bool World::IsLive(const Scene& scene) { return scene.kind == Scene::Kind::Kept || (scene.kind == Scene::Kind::Loaded && scene.loaded); }

Scene& World::TargetScene() {
    if (buildTarget) return *buildTarget;
    if (!active) {
        // Code that creates objects before any scene is loaded gets an empty one.
        scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled", Scene::Kind::Loaded)));
        // Without the flag IsLive would refuse the scene and its objects would stay inactive.
        scenes.back()->loaded = true;
        active = scenes.back().get();
    }
    return *active;
}

// Goes from the parent down and stops where the flag does not change: a child switched off by its
// own activeSelf ends the walk, and nothing below it is visited. While `constructing` is above 0
// the result is inactive for every object.
void World::RefreshActive(GameObject& o) {
    if (o.destroyed) return;
    const bool parentActive = o.parent ? o.parent->activeInHierarchy : IsLive(*o.scene);
    const bool now = constructing == 0 && parentActive && o.activeSelf;
    if (now == o.activeInHierarchy) return;
    o.activeInHierarchy = now;
    o.MarkChanged();
    const ObjectId self = o.Id();
    // Callbacks may add components, destroy the object or flip its flag: re-check after each.
    for (std::size_t i = 0; i < o.components.size(); ++i) {
        Component& c = *o.components[i];
        if (c.destroyed) continue;
        if (now) {
            Wake(c);
            if (o.destroyed || !o.activeInHierarchy) return;
            if (c.enabled && !c.destroyed) GoLive(c);
        } else {
            GoDormant(c);
            // Routines end when the object goes inactive, even those of a component that was not
            // live; GoDormant alone, as for a single disabled component, leaves them running.
            const std::uint64_t owner = c.Id().Packed();
            Routines::StopAll(owner);
        }
        if (o.destroyed || o.activeInHierarchy != now) return;
    }
    std::vector<ObjectId> kids;
    kids.reserve(o.children.size());
    for (const auto& child : o.children) kids.push_back(child->Id());
    // The children are walked by id because hooks may destroy or move them: one that is gone or
    // has another parent by now is passed over, and the walk ends if `o` itself is gone.
    for (ObjectId id : kids) {
        if (!detail::Resolve(self)) return;
        if (auto* child = dynamic_cast<GameObject*>(detail::Resolve(id)); child && child->parent == &o) RefreshActive(*child);
    }
}

void World::Wake(Component& c) {
    if (c.awake || c.destroyed) return;
    // Set before the call, so a refresh from within Awake does not call it a second time.
    c.awake = true;
    c.Awake();
}

void World::GoLive(Component& c) {
    if (c.live || c.destroyed || !c.awake) return;
    c.live = true;
    c.OnEnable();
    // OnEnable may have disabled or destroyed the component; it must then not reach the queue or
    // the lists.
    if (!c.live || c.destroyed) return;
    if (!c.started) {
        // A component switched off and on again before its Start is still queued, and must not be
        // queued twice.
        if (!c.startQueued) {
            c.startQueued = true;
            startQueue.push_back(c.Id());
        }
    } else {
        Register(c);
    }
}

void World::GoDormant(Component& c) {
    if (!c.live) return;
    // Cleared first, so that OnDisable can lead back here without running twice.
    c.live = false;
    Unregister(c);
    c.OnDisable();
}

void World::Register(Component& c) {
    const ComponentTraits& t = *c.traits;
    if (t.hasUpdate && c.updateSlot < 0) {
        const std::size_t slot = updateList.size();
        c.updateSlot = static_cast<int>(slot);
        updateList.push_back(&c);
        // Slot 64 is the first entry of word 1, which must exist before SetUpdateRuns writes to
        // it.
        if (slot % 64 == 0) updateRuns.push_back(0);
        SetUpdateRuns(slot, !c.updateIdle);
    }
    if (t.hasFixedUpdate && c.fixedSlot < 0) {
        c.fixedSlot = static_cast<int>(fixedList.size());
        fixedList.push_back(&c);
    }
    if (t.hasLateUpdate && c.lateSlot < 0) {
        c.lateSlot = static_cast<int>(lateList.size());
        lateList.push_back(&c);
    }
}

void World::Unregister(Component& c) {
    auto drop = [this](std::vector<Component*>& list, int& slot) {
        if (slot < 0) return;
        // Blanked, not erased: a pass may be walking the list by index, and the other components'
        // slots must stay true until Compact.
        list[slot] = nullptr;
        slot = -1;
        listsDirty = true;
    };
    // Must come before the drop, which sets the slot to -1. RunUpdate calls an entry without a
    // null check, relying on the bit being clear for every hole.
    if (c.updateSlot >= 0) SetUpdateRuns(static_cast<std::size_t>(c.updateSlot), false);
    drop(updateList, c.updateSlot);
    drop(fixedList, c.fixedSlot);
    drop(lateList, c.lateSlot);
}

void World::QueueDestroy(Object& o) {
    if (auto* go = dynamic_cast<GameObject*>(&o)) {
        if (go->destroyed || go->destroyQueued) return;
        go->destroyQueued = true;
    } else if (auto* c = dynamic_cast<Component*>(&o)) {
        if (c->destroyed || c->destroyQueued) return;
        c->destroyQueued = true;
    } else {
        return;
    }
    // An id, so an object destroyed by other means before the end of the frame simply no longer
    // resolves.
    destroyQueue.push_back(o.Id());
}

std::unique_ptr<GameObject> World::Detach(GameObject& o) {
    auto& list = o.parent ? o.parent->children : o.scene->roots;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    if (o.parent) o.parent->MarkChanged();
    o.parent = nullptr;
    ++GameObject::hierarchyVersion;
    o.DropCachedPose();
    return owned;
}

void World::SetSceneRecursive(GameObject& o, Scene& scene) {
    o.scene = &scene;
    for (auto& child : o.children) SetSceneRecursive(*child, scene);
}

// With a parent, the parent's scene counts and `scene` is ignored. The active flags are not
// touched here; RefreshActive does that.
void World::AttachTo(std::unique_ptr<GameObject> o, GameObject* parent, Scene& scene) {
    GameObject& ref = *o;
    ++GameObject::hierarchyVersion;
    if (parent) {
        ref.parent = parent;
        SetSceneRecursive(ref, *parent->scene);
        parent->children.push_back(std::move(o));
    } else {
        ref.parent = nullptr;
        SetSceneRecursive(ref, scene);
        scene.roots.push_back(std::move(o));
    }
    // Its stamps may be of this epoch already: the new ancestors are stamped in any case.
    ref.StampChange();
    ref.DropCachedPose();
}

void World::DestroyNow(GameObject& o) {
    if (o.destroyed) return;
    std::vector<GameObject*> subtree;
    o.Walk(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return false;
    });
    // The whole subtree is marked before any hook runs, so a hook that destroys or refreshes one
    // of these objects returns at once.
    for (GameObject* g : subtree) g->destroyed = true;
    for (GameObject* g : subtree) {
        g->activeInHierarchy = false;
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            Component& c = *g->components[i];
            GoDormant(c);
            Routines::StopAll(c.Id().Packed());
            Invoker::CancelAll(c.Id().Packed());
        }
    }
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            Component& c = *g->components[i];
            if (c.destroyed) continue;
            c.destroyed = true;
            // Only a component that was awake hears of its end; one in a template, which never
            // woke, does not.
            if (c.awake) c.OnDestroy();
        }
    }
    auto& registry = ObjectRegistry::Get();
    // Ids are released after the hooks, so OnDestroy can still resolve the other objects of the
    // subtree.
    for (GameObject* g : subtree) {
        for (const auto& c : g->components) registry.Release(c->Id());
        registry.Release(g->Id());
    }
    if (auto owned = Detach(o)) graveyard.push_back(std::move(owned));
}

void World::DestroyNow(Component& c) {
    if (c.destroyed) return;
    GoDormant(c);
    Routines::StopAll(c.Id().Packed());
    Invoker::CancelAll(c.Id().Packed());
    c.destroyed = true;
    if (c.awake) c.OnDestroy();
    ObjectRegistry::Get().Release(c.Id());
    c.owner->MarkChanged();
    auto& list = c.owner->components;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // When the owner is being destroyed too, its DestroyNow is looping over this list, so the
    // component stays in it and is freed with the owner.
    if (it != list.end() && !c.owner->destroyed) {
        graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::RunStarts() {
    // Start hooks may enable further components; they join this pass.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        auto* c = static_cast<Component*>(detail::Resolve(startQueue[i]));
        if (!c) continue;
        c->startQueued = false;
        // A component disabled before its turn is dropped with `startQueued` cleared, so enabling
        // it later queues it again.
        if (!c->live || c->started || c->destroyed) continue;
        c->started = true;
        c->Start();
        // Entering the lists only now keeps any update from running before Start.
        if (c->live && !c->destroyed) Register(*c);
    }
    startQueue.clear();
}

namespace {
constexpr std::size_t kAhead = 8;  // components live apart in memory: fetch ahead of the calls

template <typename Hook>
void RunList(std::vector<Component*>& list, Hook hook) {
    // Components enabled during the pass wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count && list[i + kAhead]) __builtin_prefetch(list[i + kAhead]);
        if (Component* c = list[i]) hook(*c);
    }
}
}  // namespace

void World::RunUpdate() {
    // The entries whose bits are set, in list order, 64 at a time. The word is read again after
    // each call, so that a component woken or made idle (or destroyed) during the pass runs or is
    // passed over when the pass reaches its place; entries added during the pass wait for the
    // next frame.
    const std::size_t count = updateList.size();
    const auto runWord = [this, count](std::size_t base, std::uint64_t ahead, auto nearEnd) {
        const std::size_t word = base / 64;
        for (std::uint64_t runs; (runs = updateRuns[word] & ahead) != 0;) {
            // Passed: the lowest set bit of `runs` and every bit below it.
            ahead &= ~(runs ^ (runs - 1));
            // For `runs` 0b10100 the xor gives 0b00111, so bits 0 to 2 leave `ahead` and entry
            // base + 2 is called; bit 4 follows if it is still set then.
            const std::size_t i = base + static_cast<unsigned>(std::countr_zero(runs));
            // A prefetch never faults: an empty slot or an idle entry ahead costs no test.
            if (!decltype(nearEnd)::value || i + kAhead < count) __builtin_prefetch(updateList[i + kAhead]);
            updateList[i]->Update();
        }
    };
    // With 70 entries the second word gets the mask (1 << 6) - 1, which shuts out entries added to
    // it during the pass. A full word takes all ones instead, as a shift by 64 is undefined.
    for (std::size_t base = 0; base < count; base += 64) {
        // Only the words near the end have entries with none kAhead on to fetch.
        if (base + 64 + kAhead <= count)
            runWord(base, ~std::uint64_t{0}, std::false_type{});
        else
            runWord(base, count - base >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (count - base)) - 1, std::true_type{});
    }
}
void World::RunFixedUpdate() {
    RunList(fixedList, [](Component& c) { c.FixedUpdate(); });
}
void World::RunLateUpdate() {
    RunList(lateList, [](Component& c) { c.LateUpdate(); });
}

// Moves entries while keeping their order, so it must not run during a pass.
void World::Compact() {
    if (!listsDirty) return;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        std::size_t out = 0;
        for (Component* c : list)
            if (c) {
                c->*slot = static_cast<int>(out);
                list[out++] = c;
            }
        list.resize(out);
    };
    compact(updateList, &Component::updateSlot);
    // Rounded up to whole words: 70 entries need (70 + 63) / 64 = 2.
    updateRuns.assign((updateList.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < updateList.size(); ++i) SetUpdateRuns(i, !updateList[i]->updateIdle);
    compact(fixedList, &Component::fixedSlot);
    compact(lateList, &Component::lateSlot);
    listsDirty = false;
}

void World::EndOfFrame() {
    // The size is read anew each turn, so destroys queued by OnDestroy are carried out in this
    // same loop.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* o = detail::Resolve(destroyQueue[i]);
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(*go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyNow(*c);
    }
    destroyQueue.clear();
    FlushGraveyard();
    Compact();
}

void World::FlushGraveyard() {
    // Destructors may bury more; keep going until nothing is left.
    while (!graveyard.empty()) {
        // The batch is emptied apart from `graveyard`, so destructors that add to it do not change
        // the vector being cleared.
        auto batch = std::move(graveyard);
        graveyard.clear();
        batch.clear();
    }
}

void World::Reset() {
    // Each DestroyNow takes its root out of the list, which ends the loop; hooks run as in any
    // destroy. The kept and template scenes are emptied but stay.
    for (auto& s : scenes) {
        while (!s->roots.empty()) DestroyNow(*s->roots.back());
    }
    for (Scene* s : {kept.get(), templates.get()})
        if (s)
            while (!s->roots.empty()) DestroyNow(*s->roots.back());
    scenes.clear();
    active = nullptr;
    buildTarget = nullptr;
    constructing = 0;
    destroyQueue.clear();
    startQueue.clear();
    FlushGraveyard();
    updateList.clear();
    updateRuns.clear();
    fixedList.clear();
    lateList.clear();
    listsDirty = false;
}

}  // namespace Engine
