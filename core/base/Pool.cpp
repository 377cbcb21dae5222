/*
 * Fills a ring of inactive copies per named slot and hands them out in turn. SetUp runs from Awake
 * or from an earlier Ins call, and _poolDict then leads Instantiate from a name to its ring. One
 * pool at a time is registered in the static ins; a second one destroys its object in Awake.
 */
#include "core/base/Pool.h"

#include "engine/platform/Log.h"

namespace Vexor::Lib {

void Pool::PoolSlot::OnObjectChange() {
    if (Object) Name = Object->Name();
}

Pool* Pool::Ins() {
    if (!ins) {
        Pool* found = Engine::FindObjectOfType<Pool>();
        if (found) found->SetUp();
    }
    return ins.Get();
}

void Pool::Awake() {
    if (ins && ins.Id() != Id()) {
        Engine::Destroy(GetGameObject());
        return;
    }
    SetUp();
}

void Pool::OnDestroy() {
    // A rejected duplicate is destroyed too and must not clear the other pool's registration.
    if (ins.Id() == Id()) ins.Reset();
}

void Pool::SetUp() {
    if (ins && ins.Id() != Id()) return;
    ins = Engine::Ref<Pool>(this);
    // Ins may have filled the rings before Awake; the flag keeps them from being filled twice.
    if (setUp) return;
    setUp = true;
    for (std::size_t index = 0; index < _poolSlots.size(); ++index) {
        PoolSlot& slot = _poolSlots[index];
        if (Engine::GameObject* prefab = slot.Object.Get())
            for (int i = 0; i < slot.Amount; ++i) {
                Engine::GameObject& copy = Engine::Instantiate(*prefab);
                copy.SetActive(false);
                slot._poolQueue.emplace_back(copy);
            }
        // A slot without a template is entered as well, so Instantiate returns nullptr for it
        // without logging; of two slots with one name, the later wins.
        _poolDict[slot.Name] = index;
    }
}

Engine::GameObject* Pool::Instantiate(const std::string& name, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                      bool isCall_IPool) {
    const auto it = _poolDict.find(name);
    if (it == _poolDict.end()) {
        Engine::Log::Error("Pool ko co Key: {0}", name);
        return nullptr;
    }
    auto& queue = _poolSlots[it->second]._poolQueue;
    while (!queue.empty() && queue.front().IsNone()) queue.pop_front();  // copies destroyed elsewhere leave the ring
    if (queue.empty()) return nullptr;
    const Engine::Ref<Engine::GameObject> head = queue.front();
    // Taken off before the callbacks run, so that a nested Instantiate of the same name gets the
    // next copy.
    queue.pop_front();
    head->SetPositionAndRotation(position, rotation);
    head->SetActive(true);
    if (isCall_IPool && head)
        if (IPool* listener = head->GetComponent<IPool>()) listener->OnPoolSpawn();
    queue.push_back(head);
    return head.Get();
}

void ExtensionPool::CallSpawnPool(Engine::GameObject& target) {
    // Reaches every IPool on the object, whereas Pool::Instantiate tells the one that GetComponent
    // returns.
    for (IPool* listener : target.GetComponents<IPool>()) listener->OnPoolSpawn();
}

}  // namespace Vexor::Lib
