#pragma once
// The scene's keyed pool: named fixed-size rings of copies filled once at start.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/base/Poolable.h"
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"

namespace Vexor::Lib {

/// A scene component holding one ring of copies per slot name. A ring never grows: after
/// Amount hand-outs the oldest copy is handed out again, wherever it is in use.
class Pool : public Engine::Component {
public:
    /// One named ring.
    struct PoolSlot {
        std::string Name;
        Engine::Ref<Engine::GameObject> Object;
        int Amount = 10;
        std::deque<Engine::Ref<Engine::GameObject>> _poolQueue;
        /// Takes the template's name as the slot's name (authoring).
        void OnObjectChange();
    };

    Pool() = default;
    /// A pool with its authored slots.
    explicit Pool(std::vector<PoolSlot> slots) : _poolSlots(std::move(slots)) {}

    /// The registered pool, else the first active one found (set up now), else nullptr.
    static Pool* Ins();
    /// The copy at the head of the named ring, placed, activated (its IPool told when asked)
    /// and queued again at the tail; nullptr (logged) for an unknown name.
    Engine::GameObject* Instantiate(const std::string& name, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                    bool isCall_IPool);

    void Awake() override;
    void OnDestroy() override;

    /// The slots, set while the scene is authored.
    std::vector<PoolSlot> _poolSlots;

private:
    void SetUp();
    static inline Engine::Ref<Pool> ins;
    std::map<std::string, std::size_t> _poolDict;  // slot name -> index in _poolSlots
    bool setUp = false;
};

/// Pool notifications sent to an object.
class ExtensionPool {
public:
    /// Runs OnPoolSpawn on every component of the target's object that implements IPool.
    static void CallSpawnPool(Engine::GameObject& target);
    static void CallSpawnPool(Engine::Component& target) { CallSpawnPool(target.GetGameObject()); }
};

}  // namespace Vexor::Lib
