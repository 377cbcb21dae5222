/*
 * Keeps a saved state for each key box and ties it to the box table by position. After loading,
 * FromJson fills plain states and InitData then matches and attaches them; a new account goes
 * through CreateNew instead. Attaching stores raw pointers in both directions, so neither the
 * states nor their roll counters may move afterwards without being attached again.
 */
#include "items/BoxSaveData.h"

#include "app/GlobalTime.h"
#include "app/JsonFields.h"
#include "engine/platform/Log.h"
#include "items/BoxSO.h"

namespace Vexor::Drivora2 {
namespace {

/// The key boxes of the box table, none (logged) without one.
const std::vector<std::unique_ptr<KeyBoxConfig>>* Boxes() {
    if (const Vexor::Drivora::BoxSO* table = Vexor::Drivora::BoxSO::Instance()) return &table->KeyBoxConfigs;
    Engine::Log::Error("[KeyBox] no box table is loaded; the saved box states are not attached");
    return nullptr;
}

}  // namespace

void KeyBoxData::CreateNew(KeyBoxConfig& box) {
    const Engine::DateTime now = GlobalTime::GetTime();
    // Sized before Attach, which hands the address of each counter to its roll.
    rds.assign(box.Rolls.size(), RollData{});
    if (box.FreeTime > 0.0f) rft = now - Engine::TimeSpan::FromHours(1);
    drt = now + Engine::TimeSpan::FromHours(24);
    Attach(box);
}

void KeyBoxData::InitData(KeyBoxConfig& box) {
    if (rds.size() != box.Rolls.size()) {
        Engine::Log::Warning("[KeyBox] box {0}: {1} saved counters for {2} rolls; matched by position", box.BoxId, rds.size(), box.Rolls.size());
        // Resizing may move the counters, so it has to come before Attach. With 2 saved counters
        // for 3 rolls, the third starts at 0.
        rds.resize(box.Rolls.size());
    }
    Attach(box);
    const Engine::DateTime now = GlobalTime::GetTime();
    if (now < drt) return;
    for (RollData& roll : rds) roll.elc = 0;
    // Counts from now, not from the missed reset: a drt of Monday 09:00 loaded on Wednesday 15:00
    // becomes Thursday 15:00.
    drt = now + Engine::TimeSpan::FromHours(24);
}

void KeyBoxData::Attach(KeyBoxConfig& box) {
    config = &box;
    box.SetBoxData(this);
    for (std::size_t i = 0; i < box.Rolls.size() && i < rds.size(); ++i) box.Rolls[i].SetRollData(&rds[i]);
}

void BoxSaveData::Register() {
    UserDataSaveData::RegisterSection("BoxSaveData", [] { return std::make_unique<BoxSaveData>(); });
}

BoxSaveData* BoxSaveData::Current() { return UserDataSaveData::Instance().Section<BoxSaveData>("BoxSaveData"); }

void BoxSaveData::CreateNew() {
    kbds.clear();
    const auto* boxes = Boxes();
    if (!boxes) return;
    // Resized once, before any state attaches, because growing the vector later would move states
    // the boxes already point to.
    kbds.resize(boxes->size());
    for (std::size_t i = 0; i < boxes->size(); ++i) kbds[i].CreateNew(*(*boxes)[i]);
}

void BoxSaveData::InitData() {
    const auto* boxes = Boxes();
    // Without a box table the loaded states are kept as they are, unattached.
    if (!boxes) return;
    if (kbds.size() != boxes->size())
        Engine::Log::Warning("[KeyBox] {0} saved box states for {1} boxes; matched by position", kbds.size(), boxes->size());
    // Taken before the resize, which would hide how many states were loaded. With 3 saved and 5
    // boxes, 0 to 2 go through InitData and 3 and 4 through CreateNew.
    const std::size_t saved = std::min(kbds.size(), boxes->size());
    kbds.resize(boxes->size());
    for (std::size_t i = 0; i < boxes->size(); ++i) {
        if (i < saved) kbds[i].InitData(*(*boxes)[i]);
        else kbds[i].CreateNew(*(*boxes)[i]);
    }
}

Engine::Json BoxSaveData::ToJson() const {
    Engine::Json states = Engine::Json::array();
    for (const KeyBoxData& box : kbds) {
        Engine::Json rolls = Engine::Json::array();
        for (const RollData& roll : box.rds) rolls.push_back({{"elc", roll.elc}});
        states.push_back({{"rds", rolls}, {"rft", box.rft.ToRoundTripString()}, {"drt", box.drt.ToRoundTripString()}});
    }
    return {{"kbds", states}};
}

void BoxSaveData::FromJson(const Engine::Json& value) {
    // Reads into a separate vector, so malformed input that throws midway leaves kbds untouched.
    std::vector<KeyBoxData> read;
    for (const Engine::Json& state : JsonFields::Array(value, "kbds")) {
        KeyBoxData& box = read.emplace_back();
        for (const Engine::Json& roll : JsonFields::Array(state, "rds")) box.rds.push_back({JsonFields::Int(roll, "elc")});
        box.rft = JsonFields::Date(state, "rft");
        box.drt = JsonFields::Date(state, "drt");
    }
    kbds = std::move(read);
}

}  // namespace Vexor::Drivora2
