/*
 * Keeps the list of layers sorted by rank and holds at most one block on UI input. Add and
 * IgnoreUserInput ask Instance for the manager, while removing, listing and clearing go through
 * Registered and do nothing without one. The handles do not own the layers, so empty ones are
 * dropped on Add and Remove and skipped by GetHuds.
 */
#include "core/ui/HUDManager.h"

#include <algorithm>

namespace Vexor::Lib::UI {

namespace {
HUDManager* Registered() { return HUDManager::Initialized() ? HUDManager::Instance() : nullptr; }
}  // namespace

void HUDManager::Add(HUD* hud) {
    HUDManager* manager = Instance();
    if (!manager || !hud) return;
    auto& list = manager->huds;
    // Empty handles must go before the sort, because the comparer calls Order() through both
    // pointers without a null check.
    std::erase_if(list, [](const Engine::Ref<HUD>& h) { return h.IsNone(); });
    if (std::any_of(list.begin(), list.end(), [&](const Engine::Ref<HUD>& h) { return h.Get() == hud; })) return;
    list.emplace_back(hud);
    // The stable sort keeps layers of equal order in the sequence they were added: with orders 0
    // and 10 listed, another 0 lands between them.
    std::stable_sort(list.begin(), list.end(),
                     [](const Engine::Ref<HUD>& a, const Engine::Ref<HUD>& b) { return HUDComparer{}(a.Get(), b.Get()); });
}

bool HUDManager::Remove(HUD* hud) {
    HUDManager* manager = Registered();
    if (!manager) return false;
    auto& list = manager->huds;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Engine::Ref<HUD>& h) { return h.Get() == hud; });
    // The test of hud keeps a null argument from matching an empty handle and reporting true.
    const bool listed = hud && it != list.end();
    if (listed) list.erase(it);
    std::erase_if(list, [](const Engine::Ref<HUD>& h) { return h.IsNone(); });
    return listed;
}

std::vector<HUD*> HUDManager::GetHuds() {
    // Callers get their own vector, so a layer may be added or removed while they walk it.
    std::vector<HUD*> out;
    if (HUDManager* manager = Registered())
        for (const auto& h : manager->huds)
            if (HUD* hud = h.Get()) out.push_back(hud);
    return out;
}

int HUDManager::GetHudCount() { return static_cast<int>(GetHuds().size()); }

void HUDManager::Clear() {
    if (HUDManager* manager = Registered()) manager->huds.clear();
}

void HUDManager::IgnoreUserInput(bool ignore) {
    HUDManager* manager = Instance();
    if (!manager) return;
    // Looked up here too, since this may be called before Start has run.
    if (!manager->eventSystem) manager->eventSystem = Engine::Ref<Engine::EventSystem>(Engine::EventSystem::Current());
    // A counted block of our own, so that other owners' blocks are neither lifted nor doubled.
    if (ignore && manager->block == 0) manager->block = Engine::EventSystem::Block();
    // Repeated calls with true hold one block, so a single false lifts it.
    if (!ignore && manager->block != 0) {
        Engine::EventSystem::Release(manager->block);
        manager->block = 0;
    }
    manager->SetEnabled(!ignore);
}

void HUDManager::Start() { eventSystem = Engine::Ref<Engine::EventSystem>(Engine::EventSystem::Current()); }

void HUDManager::OnDestroy() {
    // A manager that goes while input is off must not leave the UI blocked for good.
    if (block != 0) Engine::EventSystem::Release(block);
    block = 0;
    SingletonBind<HUDManager>::OnDestroy();
}

}  // namespace Vexor::Lib::UI
