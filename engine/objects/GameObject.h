#pragma once
// Scene objects: a named node of the hierarchy with a pose and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/TagName.h"

namespace Engine {

class Scene;

/// A node of a scene: name, tag, layer, active flag, pose, children and components.
class GameObject final : public Object {
public:
    /// Creates a root object in the scene being built, or else in the active scene.
    static GameObject& Create(std::string name = "GameObject");
    /// Creates a child object (local pose at the origin).
    GameObject& CreateChild(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string ToString() const override { return name; }
    const std::string& Tag() const { return tag.Text(); }
    /// The tag as kept for comparing by identity.
    TagName GetTagName() const { return tag; }
    void SetTag(TagName value) { tag = value; }
    bool CompareTag(std::string_view value) const { return tag == value; }
    /// Layer number, 0 to 31.
    int Layer() const { return layer; }
    void SetLayer(int value);

    /// Own active flag.
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself, under active parents, and in a live scene.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activates or deactivates; deactivating disables the components below and stops their routines.
    void SetActive(bool value);
    /// The scene this object belongs to.
    Scene& GetScene() const { return *scene; }
    /// True once the object is destroyed or queued for destruction at the end of the frame.
    bool IsDestroying() const { return destroyQueued || destroyed; }

    // Hierarchy.
    GameObject* Parent() const { return parent; }
    /// Topmost ancestor (itself for a root).
    GameObject& Root();
    /// Moves under `newParent` (nullptr: to the scene's roots), at the end of its children.
    /// With `worldPositionStays` the world pose is kept, else the local pose.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    GameObject& Child(int index) const { return *children.at(index); }
    /// Position among its siblings (roots: among the scene's roots).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Finds a descendant by a "/"-separated path of names, e.g. "Panel/Title".
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Pose. Units are metres and degrees; rotations are unit quaternions.
    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& v) {
        localPosition = v;
        PoseMoved();
    }
    const Quaternion& LocalRotation() const {
        if (pending) SettlePending();
        return localRotation;
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation = q;
        pending = kNothingPending;
        PoseMoved();
    }
    /// SetLocalRotation(turn * Quaternion::Euler(x, y)), the product worked out when the rotation
    /// is next read: for a pose set every step that few read, like the spin of a drawn wheel.
    void SetLocalRotation(const Quaternion& turn, float x, float y) {
        localRotation = turn;
        pendingVector.x = x;
        pendingVector.y = y;
        pending = kTurnPending;
        PoseMoved();
    }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& v) {
        localScale = v;
        PoseMoved();
    }
    Vector3 LocalEulerAngles() const { return LocalRotation().eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    // The world pose reads are inline while their cache is fresh: physics and the cars read them
    // for many objects every step.
    Vector3 Position() const { return (poseStale & kPositionStale) ? FreshPosition() : worldPosition; }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const { return (poseStale & kRotationStale) ? FreshRotation() : worldRotation; }
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// SetPositionAndRotation(position, Quaternion::LookRotation(forward)), the rotation worked out
    /// when it is next read: for an icon that follows a heading every frame that few read.
    void SetPositionAndLookRotation(const Vector3& position, const Vector3& forward);
    /// SetLocalPosition and SetLocalRotation with the local pose of `other`; a rotation `other`
    /// has not worked out yet is taken over as it stands, to be worked out when read.
    void SetLocalPositionAndRotationOf(const GameObject& other);
    Vector3 LossyScale() const { return (poseStale & kScaleStale) ? FreshLossyScale() : worldScale; }
    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(Rotation()) * world; }

    // Change marks, for passes that redo their work only where something changed (the UI's layout).
    // A write of the pose, a change of the parent, the children, the active flag or the
    // components stamps the object with the current change epoch, and its ancestors' subtree stamps.
    /// The epoch of the object's own last change (0: none).
    std::uint64_t ChangeStamp() const { return changeStamp; }
    /// The epoch of the last change of the object or of one below it.
    std::uint64_t SubtreeChangeStamp() const { return subtreeChangeStamp; }
    /// Stamps the object as changed in the current epoch (for state that components keep about it).
    void MarkChanged() {
        if (changeStamp != changeEpoch) StampChange();
    }
    /// The epoch changes are stamped with now.
    static std::uint64_t ChangeEpoch() { return changeEpoch; }
    /// Ends the current epoch and returns it: later changes get a later stamp.
    static std::uint64_t AdvanceChangeEpoch() { return changeEpoch++; }
    /// The epoch of the latest change of any object (0: none yet).
    static std::uint64_t LatestChangeStamp() { return latestChangeStamp; }
    /// Counts the times any object got another parent (or none) or left the hierarchy: while it
    /// stays the same, every object keeps its ancestors.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion; }
    /// Counts the times any object's layer changed: while it stays the same, every layer does.
    static std::uint64_t LayerVersion() { return layerVersion; }

    // Components.
    /// Adds a component; when the object is active its Awake and OnEnable run before this returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), detail::TraitsOf<T>());
        return ref;
    }
    /// The first component that is a T (or derives from T), or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->destroyed)
                if (T* t = As<T>(*c)) return t;
        return nullptr;
    }
    /// The first component whose type is exactly T, or nullptr.
    template <typename T>
    T* GetComponentExact() const {
        for (const auto& c : components)
            if (!c->destroyed && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (!c->destroyed)
                if (T* t = As<T>(*c)) out.push_back(t);
        return out;
    }
    template <typename T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    /// On this object and its descendants, depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    /// Calls `visit` with each T that GetComponentsInChildren would list, in its order, without
    /// building the list; `visit` must not add or remove objects or components.
    template <typename T, typename F>
    void ForEachComponentInChildren(bool includeInactive, F&& visit) const {
        Walk(includeInactive, [&](const GameObject& o) {
            for (const auto& c : o.components)
                if (!c->destroyed)
                    if (T* t = As<T>(*c)) visit(*t);
            return false;
        });
    }
    /// On this object and its ancestors, nearest first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent)
            if (includeInactive || o->activeInHierarchy)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->parent)
            if (includeInactive || o->activeInHierarchy)
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    /// Every component, in the order they were added.
    std::vector<Component*> AllComponents() const;
    /// Whether `match` holds for some component that is a T, asked in the order they were added
    /// until it does; builds no list, and `match` must not add or remove components.
    template <typename T, typename F>
    bool AnyComponent(F&& match) const {
        for (const auto& c : components)
            if (!c->destroyed)
                if (T* t = As<T>(*c); t && match(*t)) return true;
        return false;
    }

    /// Visits this object and its descendants depth first; stops when `visit` returns true.
    template <typename F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy) return false;
        if (visit(*this)) return true;
        for (const auto& child : children)
            if (child->Walk(includeInactive, visit)) return true;
        return false;
    }

private:
    /// dynamic_cast<T*> of a component, remembered per component type: a component is always a
    /// complete object of the type it was added as, so the cast's answer depends on that type alone.
    template <typename T>
    static T* As(Component& c) {
        if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(&c); }) {
            // By type index: 1 a T, 0 not, -1 not asked yet. Never destroyed, like the objects.
            static std::vector<signed char>& isT = *new std::vector<signed char>;
            const int i = c.traits ? c.traits->index : -1;
            if (i < 0) return dynamic_cast<T*>(&c);
            if (static_cast<std::size_t>(i) >= isT.size()) isT.resize(static_cast<std::size_t>(i) + 1, -1);
            if (isT[i] < 0) isT[i] = dynamic_cast<T*>(&c) != nullptr;
            return isT[i] ? static_cast<T*>(&c) : nullptr;
        } else {
            // A cast to an interface beside Component: a "no" is remembered the same way, a "yes"
            // still casts, as the interface's place within the object is the cast's to find.
            static std::vector<bool>& notT = *new std::vector<bool>;
            const int i = c.traits ? c.traits->index : -1;
            if (i >= 0 && static_cast<std::size_t>(i) < notT.size() && notT[i]) return nullptr;
            T* t = dynamic_cast<T*>(&c);
            if (!t && i >= 0) {
                if (static_cast<std::size_t>(i) >= notT.size()) notT.resize(static_cast<std::size_t>(i) + 1, false);
                notT[i] = true;
            }
            return t;
        }
    }

    friend struct World;
    friend class Scene;
    friend struct ObjectCopier;
    friend class Scenes;
    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component, const ComponentTraits& traits);
    /// Stamps the object and the subtree stamps of its ancestors, up to one already stamped.
    void StampChange();
    /// `world` in this object's space, undoing each level's translation, rotation (the transposed
    /// rotation) and scale in turn; false (`local` left half done) when a scale on the way is 0.
    bool UndoPose(const Vector3& world, Vector3& local) const;
    /// UndoPose out of line, for the part of a chain above the levels one walk keeps at hand.
    bool UndoDeepPose(const Vector3& world, Vector3& local) const;
    /// The arithmetic of undoing one level on a point (given in the parent's space), kept with
    /// the code that runs it.
    struct Level;
    /// After a write of the local pose: stamps the change and drops the world poses cached below.
    void PoseMoved() {
        MarkChanged();
        poseStale |= kUndoStale;
        if ((poseStale & (kWorldPoseStale | kChildFresh)) != kWorldPoseStale) DropCachedPose();
    }
    /// What undoing this level takes from its own rotation, worked out once per write with the
    /// level's kind (in `poseStale`).
    struct UndoStep {
        float s = 0.0f;   // 2 / |q|^2
        float sw = 0.0f;  // s * q.w
    };
    /// Works out the undo step and the level's kind from the local pose; returns the kind.
    std::uint8_t RefreshUndo() const;
    /// Marks the cached world poses of the object and of every descendant stale.
    void DropCachedPose();
    /// Clears a world bit of `poseStale` (the pose was just worked out) and tells the parent.
    void Freshened(std::uint8_t bit) const {
        poseStale &= static_cast<std::uint8_t>(~bit);
        if (parent) parent->poseStale |= kChildFresh;
    }
    /// Work out a stale world pose from the parents and cache it.
    const Vector3& FreshPosition() const;
    const Quaternion& FreshRotation() const;
    const Vector3& FreshLossyScale() const;
    /// Works out the local rotation a deferred turn or look rotation stands for.
    void SettlePending() const;

    // The local pose first, then what a write of the pose and a walk up the parents read of each
    // level: the stale marks, a deferred rotation's angles, the parent and the stamps. A write of
    // a child's local pose (its position read, its rotation deferred, its position set) touches
    // those 80 bytes alone, two cache lines wherever the object lies.
    Vector3 localPosition = Vector3::zero;
    // Read through LocalRotation() (or with a fresh undo step): while a rotation is deferred
    // (`pending`), it holds the turn that the deferred rotation starts from.
    mutable Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;
    // World poses worked out from the parents, each kept until its bit in `poseStale` is set.
    // A world bit set on an object is set on all its descendants too, so a fresh pose has fresh
    // parents and a write stops its walk down at the first object whose world bits are all set.
    // The undo step and the level's kind depend on the object's own pose only and go stale with
    // its own writes.
    // A child that works out a world pose marks its parent, so that a write walks down only
    // where some pose below is fresh; an object without the mark has every child all stale.
    enum : std::uint8_t {
        kMatrixStale = 1,
        kPositionStale = 2,
        kRotationStale = 4,
        kScaleStale = 8,
        kWorldPoseStale = 15,
        kUndoStale = 16,
        kChildFresh = 32,
        // The last two bits tell how the level undoes, while kUndoStale is clear: moved or turned
        // and unscaled; at the origin (+0), unturned (+0, +0, +0, 1) and unscaled, which gives
        // back a point none of whose coordinates is zero or not finite as it came; scaled; or
        // scaled by 0 somewhere, with no inverse. A write's look at one byte finds the common
        // kinds.
        kTurnedLevel = 0,
        kUntouchedLevel = 64,
        kScaledLevel = 128,
        kFlatLevel = 192,
        kLevelKind = 192,
    };
    mutable std::uint8_t poseStale = kWorldPoseStale | kUndoStale;
    // A local rotation not worked out yet, by `pending`: the turn in `localRotation` and two Euler
    // angles (x and y of `pendingVector`), or the look rotation of the heading `pendingVector`,
    // under parents turned by `localRotation` as they were when it was set.
    enum : std::uint8_t { kNothingPending, kTurnPending, kLookPending, kLookUnderParentsPending };
    mutable std::uint8_t pending = kNothingPending;
    Vector3 pendingVector;
    GameObject* parent = nullptr;
    std::uint64_t changeStamp = 0;
    std::uint64_t subtreeChangeStamp = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyed = false;
    bool destroyQueued = false;
    int layer = 0;
    mutable UndoStep undo;
    std::string name;
    TagName tag;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    mutable Matrix4x4 worldMatrix;
    mutable Quaternion worldRotation;
    mutable Vector3 worldPosition;
    mutable Vector3 worldScale;
    static inline std::uint64_t changeEpoch = 1;
    static inline std::uint64_t latestChangeStamp = 0;
    static inline std::uint64_t hierarchyVersion = 0;
    static inline std::uint64_t layerVersion = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

/// Layer names by number; 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
class Layers {
public:
    /// Name of a layer, or "" when unnamed.
    static std::string NameOf(int layer);
    /// Number of a named layer, or -1.
    static int FromName(std::string_view name);
    /// Names a layer (8 to 31 are free for the game).
    static void SetName(int layer, std::string name);
    /// Counts the renames: a number looked up by name stays right while this stays the same.
    static std::uint64_t NamesVersion();
};

}  // namespace Engine
