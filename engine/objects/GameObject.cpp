#include "engine/objects/GameObject.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/FloatBits.h"
#include "engine/objects/World.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
/// +0 or finite and not zero: a value that adding or taking away signed zeros leaves as it is.
bool KeptBySignedZeros(float f) { return IsNonZeroFinite(f) || FloatBits(f) == 0; }
/// The local rotation that gives the world `rotation` under parents turned by `parents`.
Quaternion UnderParents(const Quaternion& parents, const Quaternion& rotation) {
    // Under unturned parents (+0 vector part, w 1) the inverse is (-0, -0, -0, 1), and each part
    // of the product is the rotation's own part plus or less signed zeros.
    const bool unturned = FloatBits(parents.x) == 0 && FloatBits(parents.y) == 0 && FloatBits(parents.z) == 0 && parents.w == 1.0f;
    return unturned && KeptBySignedZeros(rotation.x) && KeptBySignedZeros(rotation.y) && KeptBySignedZeros(rotation.z) &&
                   KeptBySignedZeros(rotation.w)
               ? rotation
               : Quaternion::Inverse(parents) * rotation;
}
#if defined(__SSE2__)
/// A point on its way down the parents: x, y and z in the low lanes (the last lane is left over).
using Lanes = __m128;
/// Three floats in a row in the low lanes, 0 in the last.
__m128 Load3(const float* f) {
    return _mm_movelh_ps(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(f))), _mm_load_ss(f + 2));
}
Lanes Load(const Vector3& v) { return Load3(&v.x); }
void Store(__m128 v, Vector3& to) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&to.x), _mm_castps_si128(v));
    _mm_store_ss(&to.z, _mm_movehl_ps(v, v));
}
/// Vector3::Cross lane by lane: a.y * b.z - a.z * b.y, and so on.
__m128 Cross(__m128 a, __m128 b) {
    const __m128 a1 = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)), b1 = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 a2 = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2)), b2 = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    return _mm_sub_ps(_mm_mul_ps(a1, b1), _mm_mul_ps(a2, b2));
}
/// KeptBySignedZeros of x, y and z at once: finite, and not -0.
bool Kept(__m128 p) {
    const __m128i bits = _mm_castps_si128(p);
    const __m128i finite = _mm_cmplt_epi32(_mm_and_si128(bits, _mm_set1_epi32(0x7fffffff)), _mm_set1_epi32(0x7f800000));
    const __m128i minusZero = _mm_cmpeq_epi32(bits, _mm_set1_epi32(static_cast<int>(0x80000000u)));
    return (_mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(minusZero, finite))) & 7) == 7;
}
/// d - c * sw + u x c * s with c = u x d, three lanes at a time.
__m128 TurnBack(__m128 u, __m128 d, float s, float sw) {
    const __m128 c = Cross(u, d);
    return _mm_add_ps(_mm_sub_ps(d, _mm_mul_ps(c, _mm_set1_ps(sw))), _mm_mul_ps(Cross(u, c), _mm_set1_ps(s)));
}
Lanes TurnBack(const Quaternion& q, Lanes p, const Vector3& position, float s, float sw) {
    return TurnBack(Load3(&q.x), _mm_sub_ps(p, Load(position)), s, sw);
}
Lanes Divided(Lanes p, const Vector3& scale) { return _mm_div_ps(p, Load(scale)); }
#else
using Lanes = Vector3;
Lanes Load(const Vector3& v) { return v; }
void Store(const Vector3& v, Vector3& to) { to = v; }
bool Kept(const Vector3& p) { return KeptBySignedZeros(p.x) && KeptBySignedZeros(p.y) && KeptBySignedZeros(p.z); }
Lanes TurnBack(const Quaternion& q, const Vector3& p, const Vector3& position, float s, float sw) {
    const Vector3 u(q.x, q.y, q.z), d = p - position;
    const Vector3 c = Vector3::Cross(u, d);
    return d - c * sw + Vector3::Cross(u, c) * s;
}
Lanes Divided(const Vector3& p, const Vector3& scale) { return Vector3(p.x / scale.x, p.y / scale.y, p.z / scale.z); }
#endif
}  // namespace

GameObject::GameObject(std::string name, Scene& scene) : name(std::move(name)), scene(&scene) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    World& w = World::Get();
    Scene& scene = w.TargetScene();
    std::unique_ptr<GameObject> o(new GameObject(std::move(name), scene));
    GameObject& ref = *o;
    w.AttachTo(std::move(o), nullptr, scene);
    w.RefreshActive(ref);
    return ref;
}

GameObject& GameObject::CreateChild(std::string childName) {
    World& w = World::Get();
    std::unique_ptr<GameObject> o(new GameObject(std::move(childName), *scene));
    GameObject& ref = *o;
    w.AttachTo(std::move(o), this, *scene);
    w.RefreshActive(ref);
    return ref;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("Layer {0} is out of range 0..31 for {1}", value, name);
        return;
    }
    if (layer != value) ++layerVersion;
    layer = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || destroyed) return;
    activeSelf = value;
    MarkChanged();
    World::Get().RefreshActive(*this);
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent) o = o->parent;
    return *o;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (destroyed || newParent == parent) {
        if (newParent == parent && newParent) SetAsLastSibling();
        return;
    }
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot move {0} under its own descendant {1}", name, newParent->name);
        return;
    }
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    World& w = World::Get();
    std::unique_ptr<GameObject> owned = w.Detach(*this);
    if (!owned) return;
    w.AttachTo(std::move(owned), newParent, newParent ? *newParent->scene : *scene);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one;
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        SetLocalScale(
            Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y), safeDiv(worldScale.z, parentScale.z)));
    }
    w.RefreshActive(*this);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : scene->roots;
    const int from = SiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    std::unique_ptr<GameObject> owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    MarkChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children)
            if (!child->destroyed && child->name == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

Matrix4x4 GameObject::LocalToWorldMatrix() const {
    if (poseStale & kMatrixStale) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition, LocalRotation(), localScale);
        worldMatrix = parent ? parent->LocalToWorldMatrix() * local : local;
        Freshened(kMatrixStale);
    }
    return worldMatrix;
}

std::uint8_t GameObject::RefreshUndo() const {
    // Every write of the local pose marks the step stale, so a deferred turn is settled here
    // before the level's arithmetic reads the rotation.
    const Quaternion& q = LocalRotation();
    const float n = Quaternion::Dot(q, q);
    undo.s = n > 0.0f ? 2.0f / n : 0.0f;
    undo.sw = undo.s * q.w;
    std::uint8_t kind = kTurnedLevel;
    if (localScale.x == 0.0f || localScale.y == 0.0f || localScale.z == 0.0f)
        kind = kFlatLevel;
    else if (localScale.x != 1.0f || localScale.y != 1.0f || localScale.z != 1.0f)
        kind = kScaledLevel;
    else if (FloatBits(localPosition.x) == 0 && FloatBits(localPosition.y) == 0 && FloatBits(localPosition.z) == 0 && FloatBits(q.x) == 0 &&
             FloatBits(q.y) == 0 && FloatBits(q.z) == 0 && q.w == 1.0f)
        kind = kUntouchedLevel;
    poseStale = static_cast<std::uint8_t>((poseStale & ~(kUndoStale | kLevelKind)) | kind);
    return kind;
}

struct GameObject::Level {
    /// The translation and the rotation of `o` undone: the pose matrix rotates by q / |q|,
    /// v + s w (u x v) + s u x (u x v) with s = 2 / |q|^2 and u the vector part, and its transpose
    /// turns the other way, the first term's sign flipped. Needs a fresh undo step.
    static Lanes Turned(const GameObject& o, Lanes p) { return TurnBack(o.localRotation, p, o.localPosition, o.undo.s, o.undo.sw); }

    /// Undoes the level `o` on `p`; false when its scale is 0. A fresh step of the two kinds a
    /// write meets most, an unscaled turn and an untouched folder, goes in line.
    [[gnu::always_inline]] static bool Undo(const GameObject& o, Lanes& p) {
        const std::uint8_t state = o.poseStale & (kUndoStale | kLevelKind);
        if (state == kTurnedLevel) {
            p = Turned(o, p);
            return true;
        }
        // At an untouched level the products with the zero vector part are signed zeros, which
        // leave a finite non-zero coordinate as it is, and +0 too: +0 less or plus a signed zero
        // is +0 (-0 may change its sign, and an infinity turns into a NaN). Flat points, on the
        // ground plane, come by often.
        if (state == kUntouchedLevel && Kept(p)) return true;
        bool undone = true;
        p = UndoAny(o, p, undone);
        return undone;
    }

    /// Undoes `o` and its parent, for an object that is a root or the child of one: the common
    /// chains, in line. False for a deeper chain, or when a scale is 0.
    [[gnu::always_inline]] static bool UndoShortChain(const GameObject& o, Lanes& p) {
        const GameObject* up = o.parent;
        if (!up) return Undo(o, p);
        return !up->parent && Undo(*up, p) && Undo(o, p);
    }

    /// Undo for any level, the undo step worked out first when stale; `undone` cleared when its
    /// scale is 0. The point goes in and out by value, so that the callers keep it in a register.
    [[gnu::noinline]] static Lanes UndoAny(const GameObject& o, Lanes p, bool& undone) {
        const std::uint8_t kind = (o.poseStale & kUndoStale) ? o.RefreshUndo() : o.poseStale & kLevelKind;
        if (kind == kFlatLevel) {
            undone = false;
            return p;
        }
        if (kind == kUntouchedLevel && Kept(p)) return p;
        p = Turned(o, p);
        // Only a scaled level divides: a division by 1 gives its dividend back exactly.
        return kind == kScaledLevel ? Divided(p, o.localScale) : p;
    }
};

// In line in the two callers below: a parent's point goes down to its child with no call between.
[[gnu::always_inline]] inline bool GameObject::UndoPose(const Vector3& world, Vector3& local) const {
    Lanes p = Load(world);
    bool undone = true;
    // A root and a child of a root, the common chains, go without the walk.
    if (!parent || !parent->parent) {
        undone = Level::UndoShortChain(*this, p);
    } else {
        // The levels from this object up, undone from the top down in a loop; the part of a
        // deeper chain that does not fit is undone first, the same way.
        constexpr int kLevels = 8;
        const GameObject* chain[kLevels];
        int n = 0;
        const GameObject* o = this;
        for (; o && n < kLevels; o = o->parent) chain[n++] = o;
        if (o) {
            if (!o->UndoDeepPose(world, local)) return false;
            p = Load(local);
        }
        while (undone && n > 0) undone = Level::Undo(*chain[--n], p);
    }
    Store(p, local);
    return undone;
}

bool GameObject::UndoDeepPose(const Vector3& world, Vector3& local) const { return UndoPose(world, local); }

[[gnu::noinline]] Vector3 GameObject::InverseTransformPoint(const Vector3& world) const {
    // A chain of translations, rotations and non-zero scales inverts level by level; a zero scale
    // is left to the general inverse.
    Vector3 local;
    return UndoPose(world, local) ? local : WorldToLocalMatrix().MultiplyPoint3x4(world);
}

// A root keeps its pose in the cache too: a fresh bit tells a later write that poses below may
// be cached.
const Vector3& GameObject::FreshPosition() const {
    worldPosition = parent ? parent->TransformPoint(localPosition) : localPosition;
    Freshened(kPositionStale);
    return worldPosition;
}

void GameObject::SetPosition(const Vector3& world) {
    // InverseTransformPoint of the parent, in line for a parent that is a root or a child of one.
    // Deeper chains and zero scales take the call, which works the point out again from the start
    // (undoing a level changes nothing but the point), so that the common path saves no registers.
    Lanes local = Load(world);
    if (const GameObject* p = parent; p && !Level::UndoShortChain(*p, local)) {
        SetLocalPosition(p->InverseTransformPoint(world));
        return;
    }
    Store(local, localPosition);
    PoseMoved();
}

const Quaternion& GameObject::FreshRotation() const {
    worldRotation = parent ? parent->Rotation() * LocalRotation() : LocalRotation();
    Freshened(kRotationStale);
    return worldRotation;
}

void GameObject::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * world : world);
}

void GameObject::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Both local values depend on the parents alone: one write marks the change once.
    if (parent) {
        localPosition = parent->InverseTransformPoint(position);
        localRotation = UnderParents(parent->Rotation(), rotation);
    } else {
        localPosition = position;
        localRotation = rotation;
    }
    pending = kNothingPending;
    PoseMoved();
}

void GameObject::SetPositionAndLookRotation(const Vector3& position, const Vector3& forward) {
    // The parents' rotation is read now, as the write with the rotation worked out reads it.
    pendingVector = forward;
    if (const GameObject* p = parent) {
        // InverseTransformPoint of the parent in line for the common chains, as in SetPosition.
        Lanes local = Load(position);
        if (Level::UndoShortChain(*p, local))
            Store(local, localPosition);
        else
            localPosition = p->InverseTransformPoint(position);
        localRotation = p->Rotation();
        pending = kLookUnderParentsPending;
    } else {
        localPosition = position;
        pending = kLookPending;
    }
    PoseMoved();
}

void GameObject::SetLocalPositionAndRotationOf(const GameObject& other) {
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    pending = other.pending;
    pendingVector = other.pendingVector;
    PoseMoved();
}

const Vector3& GameObject::FreshLossyScale() const {
    if (parent) {
        const Vector3 p = parent->LossyScale();
        worldScale = Vector3(p.x * localScale.x, p.y * localScale.y, p.z * localScale.z);
    } else {
        worldScale = localScale;
    }
    Freshened(kScaleStale);
    return worldScale;
}

void GameObject::SettlePending() const {
    if (pending == kTurnPending) {
        localRotation = localRotation * Quaternion::Euler(pendingVector.x, pendingVector.y);
    } else {
        const Quaternion look = Quaternion::LookRotation(pendingVector, Vector3::up);
        localRotation = pending == kLookPending ? look : UnderParents(localRotation, look);
    }
    pending = kNothingPending;
}

void GameObject::DropCachedPose() {
    const bool freshBelow = poseStale & kChildFresh;
    poseStale = static_cast<std::uint8_t>((poseStale | kWorldPoseStale) & ~kChildFresh);
    if (!freshBelow) return;
    for (const auto& child : children)
        if ((child->poseStale & (kWorldPoseStale | kChildFresh)) != kWorldPoseStale) child->DropCachedPose();
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    for (const auto& c : components)
        if (!c->destroyed) out.push_back(c.get());
    return out;
}

void GameObject::StampChange() {
    latestChangeStamp = changeEpoch;
    changeStamp = changeEpoch;
    subtreeChangeStamp = changeEpoch;
    for (GameObject* o = parent; o && o->subtreeChangeStamp != changeEpoch; o = o->parent) o->subtreeChangeStamp = changeEpoch;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentTraits& traits) {
    Component& c = *component;
    c.owner = this;
    c.traits = &traits;
    components.push_back(std::move(component));
    MarkChanged();
    if (destroyed) {
        Log::Warning("Component added to {0}, which is being destroyed", name);
        return;
    }
    if (!activeInHierarchy) return;
    World& w = World::Get();
    w.Wake(c);
    if (c.enabled && !c.destroyed && activeInHierarchy) w.GoLive(c);
}

namespace {
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
std::uint64_t layerNamesVersion = 0;
}  // namespace

std::string Layers::NameOf(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : std::string(); }

int Layers::FromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (LayerNames()[i] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    LayerNames()[layer] = std::move(name);
    ++layerNamesVersion;
}

std::uint64_t Layers::NamesVersion() { return layerNamesVersion; }

}  // namespace Engine
