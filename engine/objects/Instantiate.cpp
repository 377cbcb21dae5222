/*
 * Builds deep copies of object trees, and passes destroy requests and walks over all objects on to
 * World. A copy takes two passes: ids for the whole tree are reserved first, then the objects and
 * components are built, each taking its reserved id through the registry's pendingId. During the
 * second pass copied Refs are remapped through the registry's copyMap, so a handle to a part that
 * is not built yet already gets the right id. The finished tree is attached, posed and only then
 * activated.
 */
#include "engine/objects/Instantiate.h"

#include "engine/objects/ObjectRegistry.h"
#include "engine/objects/TypeName.h"
#include "engine/objects/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Invoker.h"

namespace Engine {
namespace {

// Ids from the latest finished copy, read by CopyOf. These are ids rather than pointers, so an
// entry whose copy has since been destroyed resolves to nullptr.
CopyMap lastCopy;

}  // namespace

// Copies one object and its subtree, asleep; ids were reserved beforehand so that handles
// copied along with the components can be pointed at the copies.
struct ObjectCopier {
    /// How many objects and components the subtree of `o` has: the entries ReserveIds makes.
    static std::size_t CountEntries(const GameObject& o) {
        // Destroyed components are counted too, though ReserveIds skips them; the number only
        // sizes the map's storage, so a surplus does no harm.
        std::size_t count = 1 + o.components.size();
        for (const auto& child : o.children) count += CountEntries(*child);
        return count;
    }

    static void ReserveIds(const GameObject& o, CopyMap& map) {
        auto& registry = ObjectRegistry::Get();
        map.Add(o.Id().Packed(), registry.Reserve());
        for (const auto& c : o.components)
            if (!c->destroyed) map.Add(c->Id().Packed(), registry.Reserve());
        for (int i = 0; i < o.ChildCount(); ++i) ReserveIds(o.Child(i), map);
    }

    static std::unique_ptr<GameObject> Copy(const GameObject& src, Scene& scene, const CopyMap& map) {
        auto& registry = ObjectRegistry::Get();
        // Set right before the construction, because the next Object to register takes this id,
        // whatever it is.
        registry.pendingId = map.At(src.Id().Packed());
        std::unique_ptr<GameObject> copy(new GameObject(src.name, scene));
        copy->tag = src.tag;
        copy->layer = src.layer;
        copy->activeSelf = src.activeSelf;
        copy->localPosition = src.localPosition;
        copy->localRotation = src.LocalRotation();
        copy->localScale = src.localScale;
        for (const auto& c : src.components) {
            if (c->destroyed) continue;
            const ObjectId reserved = map.At(c->Id().Packed());
            if (!c->traits->copy) {
                Log::Error("Component {0} of {1} cannot be copied and is left out", ShortTypeName(typeid(*c)), src.name);
                // With the id freed, handles that were remapped to this component read as none.
                registry.Release(reserved);
                continue;
            }
            registry.pendingId = reserved;
            std::unique_ptr<Component> cc = c->traits->copy(*c);
            cc->owner = copy.get();
            cc->traits = c->traits;
            copy->components.push_back(std::move(cc));
        }
        for (const auto& child : src.children) {
            if (child->destroyed) continue;
            std::unique_ptr<GameObject> cc = Copy(*child, scene, map);
            cc->parent = copy.get();
            copy->children.push_back(std::move(cc));
        }
        return copy;
    }
};

static GameObject& InstantiateImpl(const GameObject& original, GameObject* parent, const Vector3* position, const Quaternion* rotation) {
    World& w = World::Get();
    Scene& scene = parent ? parent->GetScene() : w.TargetScene();
    CopyMap map;
    map.Reserve(ObjectCopier::CountEntries(original));
    ObjectCopier::ReserveIds(original, map);
    // Lookups use a binary search, so the map must be sorted before the first one and nothing may
    // be added afterwards.
    map.Seal();
    auto& registry = ObjectRegistry::Get();
    registry.copyMap = &map;
    detail::copyingObjects = true;
    ++w.constructing;
    std::unique_ptr<GameObject> copy = ObjectCopier::Copy(original, scene, map);
    --w.constructing;
    // The map is a local that is moved from below, so the registry must stop pointing at it here.
    registry.copyMap = nullptr;
    detail::copyingObjects = false;
    registry.pendingId.reset();

    GameObject& ref = *copy;
    ref.SetName(original.Name() + "(Clone)");
    w.AttachTo(std::move(copy), parent, scene);
    // This is a world pose, so it is set after attaching, when the parent is known, and before
    // RefreshActive, so that waking components already see it.
    if (position) ref.SetPosition(*position);
    if (rotation) ref.SetRotation(*rotation);
    lastCopy = std::move(map);
    w.RefreshActive(ref);
    return ref;
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) { return InstantiateImpl(original, parent, nullptr, nullptr); }

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation, GameObject* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

Component* detail::CopyOf(const Component& original) {
    const ObjectId* copy = lastCopy.Find(original.Id().Packed());
    return copy ? static_cast<Component*>(detail::Resolve(*copy)) : nullptr;
}

void Destroy(GameObject& object) { World::Get().QueueDestroy(object); }

void Destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) {
        Destroy(object);
        return;
    }
    // Held as a Ref, since the object may be destroyed before the delay ends; the call then does
    // nothing.
    const Ref<GameObject> target(object);
    Invoker::Invoke(
        object.Id().Packed(), "Destroy",
        [target] {
            if (GameObject* o = target.Get()) Destroy(*o);
        },
        delay);
}

void Destroy(Component& component) { World::Get().QueueDestroy(component); }
void DestroyNow(GameObject& object) { World::Get().DestroyNow(object); }
void DestroyNow(Component& component) { World::Get().DestroyNow(component); }

void detail::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    World& w = World::Get();
    auto walkScene = [&](Scene& s) {
        for (GameObject* root : s.RootObjects())
            if (root->Walk(includeInactive, [&](const GameObject& o) { return visit(const_cast<GameObject&>(o)); })) return true;
        return false;
    };
    // The scene list is walked live, so `visit` must not load or unload scenes. A caller that runs
    // hooks has to collect its targets first, as Loop does.
    for (const auto& s : w.scenes)
        if (s->IsLoaded() && walkScene(*s)) return;
    if (w.kept) walkScene(*w.kept);
}

}  // namespace Engine
