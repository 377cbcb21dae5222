#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/math/FloatBits.h"
#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reactive/TriggerStreams.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

bool Same(const Pose& a, const Pose& b) { return SameBits(a.position, b.position) && SameBits(a.rotation, b.rotation); }

struct Placement {
    Pose pose;
    Vector3 scale = Vector3::one;
};

// `o`'s pose and scale in the frame of its ancestor `frame` (the world when null), composed from
// the local poses between the two, so that it does not change while the frame itself moves.
Placement PlacementOf(const GameObject& o, const GameObject* frame) {
    // A root in the world's frame: its local pose and scale as they stand (what the steps below give).
    if (!frame && !o.Parent()) return {{o.LocalPosition(), o.LocalRotation()}, o.LocalScale()};
    static std::vector<const GameObject*> path;
    path.clear();
    for (const GameObject* a = &o; a && a != frame; a = a->Parent()) path.push_back(a);
    Placement p;
    if (frame) p.scale = frame->LossyScale();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const GameObject& n = **it;
        // The first step is taken as it stands, so that a root object reads back bit for bit.
        const Vector3 offset = Vector3::Scale(p.scale, n.LocalPosition());
        p.pose.position = it == path.rbegin() ? offset : p.pose.position + p.pose.rotation * offset;
        p.pose.rotation = it == path.rbegin() ? n.LocalRotation() : p.pose.rotation * n.LocalRotation();
        p.scale = Vector3::Scale(p.scale, n.LocalScale());
    }
    return p;
}

// `o`'s pose in the world's frame; a root's is read here without the walk.
Pose WorldPlacement(const GameObject& o) {
    return o.Parent() ? PlacementOf(o, nullptr).pose : Pose{o.LocalPosition(), o.LocalRotation()};
}

// A hash of the ancestors of `o`: it changes when `o` or one above it gets another parent.
std::uint64_t AncestorHash(const GameObject& o) {
    std::uint64_t h = 14695981039346656037ull;
    for (const GameObject* a = o.Parent(); a; a = a->Parent()) h = (h ^ reinterpret_cast<std::uintptr_t>(a)) * 1099511628211ull;
    return h;
}

// Whether `o` or an object above it, up to `frame` (not counted) or the root, changed after `epoch`.
bool ChangedAfter(const GameObject& o, const GameObject* frame, std::uint64_t epoch) {
    for (const GameObject* a = &o; a && a != frame; a = a->Parent())
        if (a->ChangeStamp() > epoch) return true;
    return false;
}

// The last object ChangedAfter(o, frame, ...) visits (null when none): one above which no object
// of the walk lies, so that its subtree stamp is at least each of their stamps.
const GameObject* WalkTop(const GameObject& o, const GameObject* frame) {
    const GameObject* top = nullptr;
    for (const GameObject* a = &o; a && a != frame; a = a->Parent()) top = a;
    return top;
}

// A root's lossy scale is its local scale.
Vector3 FrameScale(const GameObject* frame) {
    if (!frame) return Vector3::one;
    return frame->Parent() ? frame->LossyScale() : frame->LocalScale();
}

// The nearest body in the world at or above `o`.
Rigidbody* FindBody(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->Parent())
        if (Rigidbody* body = a->GetComponent<Rigidbody>(); body && !body->Handle().IsNone()) return body;
    return nullptr;
}

}  // namespace

PhysicsScene& PhysicsScene::Make() {
    instance = new PhysicsScene;
    Loop::SetFixedStepper(instance);
    return *instance;
}

PhysicsWorld& PhysicsScene::MakeWorld() {
    world = std::make_unique<PhysicsWorld>();
    return *world;
}

void PhysicsScene::Add(Rigidbody& b) {
    GameObject& o = b.GetGameObject();
    const Pose pose = PlacementOf(o, nullptr).pose;
    b.body = World().CreateBody(b.settings, pose, o.Name());
    if (b.body.IsNone()) return;
    b.seenPose = pose;
    bodies.push_back(&b);
    for (Collider* c : o.GetComponentsInChildren<Collider>())
        if (!c->handle.IsNone()) Place(*c, true);
}

void PhysicsScene::Remove(Rigidbody& b) {
    if (b.body.IsNone()) return;
    std::vector<Collider*> riders;
    for (Collider* c : colliders)
        if (c->owner.Get() == &b && !c->GetGameObject().IsDestroying()) riders.push_back(c);
    world->DestroyBody(b.body);
    b.body = {};
    syncRecordsFresh = false;
    std::erase(bodies, &b);
    for (Collider* c : riders) Place(*c, true);
}

void PhysicsScene::Add(Collider& c) {
    PhysicsWorld& w = World();
    GameObject& o = c.GetGameObject();
    Rigidbody* body = FindBody(o);
    const Placement p = PlacementOf(o, body ? &body->GetGameObject() : nullptr);
    ColliderDef def;
    def.settings = c.settings;
    def.layer = o.Layer();
    def.body = body ? body->body : BodyId{};
    def.pose = p.pose;
    def.scale = p.scale;
    def.user = reinterpret_cast<std::uintptr_t>(&c);
    def.name = o.Name();
    c.handle = w.CreateCollider(def);
    c.owner = body;
    c.seenPose = p.pose;
    c.seenScale = p.scale;
    c.seenLayer = o.Layer();
    c.seenAncestors = AncestorHash(o);
    c.seenMeshVersion = c.settings.mesh ? c.settings.mesh->Version() : 0;
    c.seenFrameScale = FrameScale(body ? &body->GetGameObject() : nullptr);
    colliders.push_back(&c);
    syncRecordsFresh = false;
    if (auto* wheel = dynamic_cast<WheelCollider*>(&c)) wheel->Push();
}

void PhysicsScene::Remove(Collider& c) {
    if (c.handle.IsNone()) return;
    std::vector<ContactEvent> exits;
    world->DestroyCollider(c.handle, &exits);
    c.handle = {};
    std::erase(colliders, &c);
    syncRecordsFresh = false;
    // The owner stays known, so that the body's object also hears of the contacts that end.
    Deliver(exits);
}

void PhysicsScene::Place(Collider& c, bool findBody) {
    syncRecordsFresh = false;
    GameObject& o = c.GetGameObject();
    Rigidbody* body = c.owner.Get();
    if (findBody || (body && body->body.IsNone())) body = FindBody(o);
    const GameObject* frame = body ? &body->GetGameObject() : nullptr;
    const Placement p = PlacementOf(o, frame);
    c.seenFrameScale = FrameScale(frame);
    if (body != c.owner.Get() || !Same(p.pose, c.seenPose) || !SameBits(p.scale, c.seenScale)) {
        world->SetColliderPlacement(c.handle, body ? body->body : BodyId{}, p.pose, p.scale);
        c.owner = body;
        c.seenPose = p.pose;
        c.seenScale = p.scale;
    }
    if (o.Layer() != c.seenLayer) {
        world->SetColliderLayer(c.handle, o.Layer());
        c.seenLayer = o.Layer();
    }
    if (c.settings.mesh && c.settings.mesh->Version() != c.seenMeshVersion) {
        world->SetColliderSettings(c.handle, c.settings);
        c.seenMeshVersion = c.settings.mesh->Version();
    }
}

void PhysicsScene::SyncTransforms() {
    if (!world) return;
    for (Rigidbody* b : bodies) {
        const Pose pose = WorldPlacement(b->GetGameObject());
        if (Same(pose, b->seenPose)) continue;
        world->SetBodyPose(b->body, pose);
        b->seenPose = pose;
    }
    // Every sync leaves each collider's ancestors and layer as seen: while no object got another
    // parent or layer since, they still are, and the walks that would find so are left out.
    const bool sameHierarchy = GameObject::HierarchyVersion() == syncedHierarchy;
    const bool sameLayers = GameObject::LayerVersion() == syncedLayers;
    if (!sameHierarchy || !syncRecordsFresh) {
        for (Collider* c : colliders) Check(*c, sameHierarchy, sameLayers);
    } else {
        // The same looks from the records, which reach the colliders' objects only when the top of
        // a walk, whose subtree stamp bounds the stamps of the walk, changed after the epoch.
        for (const SyncRecord& r : syncRecords) {
            Collider& c = *r.collider;
            const Rigidbody* body = r.owner.Get();
            const GameObject* frame = body ? &body->GetGameObject() : nullptr;
            if (frame != r.frame) {
                Check(c, true, sameLayers);
                continue;
            }
            if (body && body->body.IsNone()) {
                Place(c, false);
                continue;
            }
            const bool changed = r.top && r.top->SubtreeChangeStamp() > syncedEpoch && ChangedAfter(c.GetGameObject(), frame, syncedEpoch);
            if (!changed && SeenAsIs(c, sameLayers, r.mesh, r.meshVersion, frame, r.frameScale)) continue;
            Place(c, false);
        }
    }
    if (!syncRecordsFresh) MakeSyncRecords();
    syncedEpoch = GameObject::AdvanceChangeEpoch();
    syncedHierarchy = GameObject::HierarchyVersion();
    syncedLayers = GameObject::LayerVersion();
}

void PhysicsScene::Check(Collider& c, bool sameHierarchy, bool sameLayers) {
    const GameObject& o = c.GetGameObject();
    bool moved = false;
    if (!sameHierarchy) {
        const std::uint64_t ancestors = AncestorHash(o);
        moved = ancestors != c.seenAncestors;
        c.seenAncestors = ancestors;
    }
    // Nothing between the collider and its body (or the world) changed: the placement stands.
    const Rigidbody* body = c.owner.Get();
    const GameObject* frame = body ? &body->GetGameObject() : nullptr;
    if (!moved && (!body || !body->body.IsNone()) && !ChangedAfter(o, frame, syncedEpoch) &&
        SeenAsIs(c, sameLayers, c.settings.mesh.get(), c.seenMeshVersion, frame, c.seenFrameScale))
        return;
    Place(c, moved);
}

bool PhysicsScene::SeenAsIs(const Collider& c, bool sameLayers, const Mesh* mesh, std::uint64_t meshVersion, const GameObject* frame,
                            const Vector3& frameScale) {
    return (sameLayers || c.GetGameObject().Layer() == c.seenLayer) && (!mesh || mesh->Version() == meshVersion) &&
           SameBits(FrameScale(frame), frameScale);
}

void PhysicsScene::MakeSyncRecords() {
    syncRecords.clear();
    for (Collider* c : colliders) {
        const Rigidbody* body = c->owner.Get();
        const GameObject* frame = body ? &body->GetGameObject() : nullptr;
        syncRecords.push_back(
            {c, c->owner, frame, WalkTop(c->GetGameObject(), frame), c->settings.mesh.get(), c->seenMeshVersion, c->seenFrameScale});
    }
    syncRecordsFresh = true;
}

Collider* PhysicsScene::ColliderOf(ColliderId id) const {
    return world ? ColliderOfUser(world->GetColliderUser(id)) : nullptr;
}

void PhysicsScene::FixedStep() {
    if (!world) return;
    SyncTransforms();
    world->Step(Time::FixedDeltaTime());
    for (Rigidbody* b : bodies) {
        if (b->settings.isKinematic) continue;
        const Pose pose = world->GetBodyPose(b->body);
        GameObject& o = b->GetGameObject();
        o.SetPositionAndRotation(pose.position, pose.rotation);
        b->seenPose = WorldPlacement(o);
    }
    Deliver(world->Events());
}

void PhysicsScene::Reset() {
    for (Rigidbody* b : bodies) b->body = {};
    for (Collider* c : colliders) {
        c->handle = {};
        c->owner.Reset();
    }
    bodies.clear();
    colliders.clear();
    syncRecords.clear();
    syncRecordsFresh = false;
    queue.clear();
    delivering = false;
    syncedEpoch = 0;
    syncedHierarchy = ~std::uint64_t{0};
    syncedLayers = ~std::uint64_t{0};
    world.reset();
}

void PhysicsScene::Deliver(const std::vector<ContactEvent>& events) {
    queue.insert(queue.end(), events.begin(), events.end());
    if (delivering) return;
    delivering = true;
    // Callbacks may remove colliders; the exits that makes join the end of the queue. Colliders
    // destroyed meanwhile stay in memory until the end of the frame.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const ContactEvent e = std::move(queue[i]);
        DeliverOne(e);
    }
    queue.clear();
    delivering = false;
}

void PhysicsScene::Send(Collider& self, Collider& other, const ContactEvent& e, bool flip) {
    // Scratch kept over the calls: the components of a target as the call found them, stacked so
    // that a delivery started inside a callback keeps its own range, and the points of the last call.
    static std::vector<Component*> listed;
    static std::vector<ContactPoint> points;
    GameObject* targets[2] = {&self.GetGameObject(), nullptr};
    if (Rigidbody* body = self.owner.Get(); body && &body->GetGameObject() != targets[0]) targets[1] = &body->GetGameObject();
    const bool trigger = e.type <= ContactEventType::TriggerExit;
    Collision collision;
    CollisionInfo info;
    if (!trigger) {
        collision.collider = &other;
        collision.rigidbody = other.owner.Get();
        collision.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
        collision.contacts.swap(points);
        collision.contacts.assign(e.contacts.begin(), e.contacts.end());
        if (flip)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
        info.other = Ref<Component>(&other);
        info.body = Ref<Component>(other.owner.Get());
        info.relativeVelocity = collision.relativeVelocity;
        if (!collision.contacts.empty()) {
            info.point = collision.contacts[0].point;
            info.normal = collision.contacts[0].normal;
        }
    }
    // The streams get their own copy of the contacts, made once a target has collision streams.
    bool infoContacts = false;
    for (GameObject* target : targets) {
        if (!target || target->IsDestroying()) continue;
        const std::size_t first = listed.size();
        target->AnyComponent<Component>([](Component& c) {
            listed.push_back(&c);
            return false;
        });
        const std::size_t end = listed.size();
        for (std::size_t k = first; k < end; ++k) {
            Component* c = listed[k];
            if (!c->IsActiveAndEnabled()) continue;
            switch (e.type) {
                case ContactEventType::TriggerEnter: c->OnTriggerEnter(other); break;
                case ContactEventType::TriggerStay: c->OnTriggerStay(other); break;
                case ContactEventType::TriggerExit: c->OnTriggerExit(other); break;
                case ContactEventType::CollisionEnter: c->OnCollisionEnter(collision); break;
                case ContactEventType::CollisionStay: c->OnCollisionStay(collision); break;
                case ContactEventType::CollisionExit: c->OnCollisionExit(collision); break;
            }
        }
        listed.resize(first);
        if (trigger) {
            if (auto* streams = target->GetComponent<TriggerStreams>()) {
                if (e.type == ContactEventType::TriggerEnter)
                    streams->RaiseTriggerEnter(other);
                else if (e.type == ContactEventType::TriggerStay)
                    streams->RaiseTriggerStay(other);
                else
                    streams->RaiseTriggerExit(other);
            }
        } else if (auto* streams = target->GetComponent<CollisionStreams>()) {
            if (!infoContacts) info.contacts = collision.contacts;
            infoContacts = true;
            if (e.type == ContactEventType::CollisionEnter)
                streams->RaiseCollisionEnter(info);
            else if (e.type == ContactEventType::CollisionStay)
                streams->RaiseCollisionStay(info);
            else
                streams->RaiseCollisionExit(info);
        }
    }
    if (!trigger) points.swap(collision.contacts);
}

void PhysicsScene::DeliverOne(const ContactEvent& e) {
    auto* a = reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(e.userA));
    auto* b = reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(e.userB));
    if (!a || !b) return;
    Send(*a, *b, e, false);
    Send(*b, *a, e, true);
}

}  // namespace Engine
