/*
 * Keeps one saved state per key box and hands out pointers into that saved list. Of first runs
 * Current, which fits the list to the box table, so a box's index in the table is also a valid
 * index into the states. The fitting changes memory only; Save writes it out.
 */
#include "items/KeyBoxStates.h"

#include <algorithm>

#include "app/account/SaveDataManager.h"
#include "app/time/GlobalTime.h"
#include "engine/platform/Log.h"
#include "items/BoxSO.h"

namespace Vexor::Drivora2 {

BoxSaveData& KeyBoxStates::Current() {
    BoxSaveData& states = SaveDataManager::Instance().userData.BoxSaveData;
    const Vexor::Drivora::BoxSO* table = Vexor::Drivora::BoxSO::Instance();
    if (!table) return states;
    const auto& boxes = table->KeyBoxConfigs;
    if (!states.kbds.empty() && states.kbds.size() != boxes.size())
        Engine::Log::Warning("[KeyBox] {0} saved box states for {1} boxes; matched by position", states.kbds.size(), boxes.size());
    // With 3 saved states and 5 boxes, states 0 to 2 are kept and 3 and 4 are created. Reordering
    // the table's boxes would give a box another one's state.
    const std::size_t saved = std::min(states.kbds.size(), boxes.size());
    states.kbds.resize(saved);
    for (std::size_t i = saved; i < boxes.size(); ++i) states.kbds.push_back(CreateNew(*boxes[i]));
    for (std::size_t i = 0; i < saved; ++i) {
        std::vector<RollData>& counters = states.kbds[i].rds;
        const std::size_t rolls = boxes[i]->Rolls.size();
        if (counters.size() == rolls) continue;
        Engine::Log::Warning("[KeyBox] box {0}: {1} saved counters for {2} rolls; matched by position", boxes[i]->BoxId, counters.size(),
                             rolls);
        counters.resize(rolls);
    }
    return states;
}

KeyBoxData* KeyBoxStates::Of(const KeyBoxConfig& box) {
    BoxSaveData& states = Current();
    const Vexor::Drivora::BoxSO* table = Vexor::Drivora::BoxSO::Instance();
    if (!table) return nullptr;
    const auto& boxes = table->KeyBoxConfigs;
    // Compares addresses, so a copy of a configuration is not found.
    const auto found = std::find_if(boxes.begin(), boxes.end(), [&box](const auto& entry) { return entry.get() == &box; });
    if (found == boxes.end()) return nullptr;
    return &states.kbds[static_cast<std::size_t>(found - boxes.begin())];
}

KeyBoxData KeyBoxStates::CreateNew(const KeyBoxConfig& box) {
    const Engine::DateTime now = GlobalTime::GetTime();
    KeyBoxData state;
    state.rds.assign(box.Rolls.size(), RollData{});
    // A free time in the past makes HasOpenFree true at once for a new box with a timer.
    if (box.FreeTime > 0.0f) state.rft = now - Engine::TimeSpan::FromHours(1);
    state.drt = now + Engine::TimeSpan::FromHours(24);
    return state;
}

void KeyBoxStates::Save() { SaveDataManager::Instance().userData.Save(); }

}  // namespace Vexor::Drivora2
