#pragma once
// Private to the physics area: the engine's physics world and the components in it. Keeps the
// world in step with the objects (poses, parents, layers), steps it in the fixed steps and hands
// its contact events to the components.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/objects/Loop.h"
#include "engine/objects/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Collider;
class GameObject;
class Mesh;
class Rigidbody;

class PhysicsScene final : public FixedStepper {
public:
    /// The one scene; made, and installed into the loop, on first use. Inline: the components
    /// reach the world through it many times a step.
    static PhysicsScene& Get() { return instance ? *instance : Make(); }
    PhysicsWorld& World() { return world ? *world : MakeWorld(); }
    /// The world when the scene and its world are made, else nullptr (and nothing is made).
    static PhysicsWorld* MadeWorld() { return instance ? instance->world.get() : nullptr; }

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Brings poses, parents and layers that changed since the last look into the world.
    void SyncTransforms();
    /// After a change to what a collider's sync record copies (its mesh and what the world saw of it).
    void ForgetSyncRecords() { syncRecordsFresh = false; }
    /// The collider component behind a collider of the world, or nullptr.
    Collider* ColliderOf(ColliderId id) const;
    /// The collider component a collider of the world names by its owner value.
    static Collider* ColliderOfUser(std::uint64_t user) { return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(user)); }

    void FixedStep() override;
    void Reset() override;

private:
    /// Makes the scene and installs it into the loop.
    static PhysicsScene& Make();
    /// Makes the world on first use.
    PhysicsWorld& MakeWorld();
    /// Finds the collider's body and placement again and tells the world when they changed.
    void Place(Collider& collider, bool findBody);
    /// The sync's look at one collider, walking up from its object; `sameHierarchy` and
    /// `sameLayers` tell that no object changed parents or layers since the last sync.
    void Check(Collider& collider, bool sameHierarchy, bool sameLayers);
    /// Whether the layer, the mesh content and the frame's scale `collider` was placed with still
    /// hold: `mesh` and `meshVersion` are its mesh and the version the world saw, `frameScale` the
    /// scale of `frame` it saw; `sameLayers` tells that no object changed layers since.
    [[gnu::always_inline]] static inline bool SeenAsIs(const Collider& collider, bool sameLayers, const Mesh* mesh,
                                                       std::uint64_t meshVersion, const GameObject* frame, const Vector3& frameScale);
    /// Makes a sync record for each collider, in their order.
    void MakeSyncRecords();
    /// Hands events to the components; events raised meanwhile wait their turn.
    void Deliver(const std::vector<ContactEvent>& events);
    void DeliverOne(const ContactEvent& e);
    /// One side of an event: to the collider's object, then to its body's object.
    static void Send(Collider& self, Collider& other, const ContactEvent& e, bool flip);

    std::unique_ptr<PhysicsWorld> world;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    /// What a sync reads of each collider, side by side in the order of `colliders`: its body, the
    /// body's object and the top of the walk up to it as found while the hierarchy stood, and
    /// copies of the mesh and of what the world last saw of it. They hold while `syncRecordsFresh`
    /// and no object changed parents.
    struct SyncRecord {
        Collider* collider = nullptr;
        Ref<Rigidbody> owner;
        const GameObject* frame = nullptr;
        const GameObject* top = nullptr;
        const Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        Vector3 frameScale;
    };
    std::vector<SyncRecord> syncRecords;
    bool syncRecordsFresh = false;
    std::vector<ContactEvent> queue;
    bool delivering = false;
    /// The change epoch that ended with the last SyncTransforms.
    std::uint64_t syncedEpoch = 0;
    /// The objects' hierarchy and layer versions at the end of the last SyncTransforms (none before the first).
    std::uint64_t syncedHierarchy = ~std::uint64_t{0};
    std::uint64_t syncedLayers = ~std::uint64_t{0};
    /// The one scene once made; never destroyed: components may still leave the world while the
    /// process exits.
    static inline PhysicsScene* instance = nullptr;
};

}  // namespace Engine
