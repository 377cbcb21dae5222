#pragma once
// The key boxes' saved state, kept in the account's misc record: per box its pity counters and
// timers, matched to the box configuration by position.
#include <cstdint>
#include <vector>

#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// One roll's saved counter: {"elc"}.
struct RollData {
    std::int32_t elc = 0;  // the ensure-lucky counter

    std::int32_t EnsureLuckyCounter() const { return elc; }
    void SetEnsureLuckyCounter(std::int32_t counter) { elc = counter; }

    static void Fields(auto& self, auto&& field) { field("elc", self.elc); }
};

/// One box's saved state: {"rds", "rft", "drt"}.
struct KeyBoxData {
    std::vector<RollData> rds;  // one per roll of the box
    Engine::DateTime rft;       // when the box is next free
    Engine::DateTime drt;       // when the pity counters are next reset

    std::vector<RollData>& RollDatas() { return rds; }
    const Engine::DateTime& ReadyFreeTime() const { return rft; }
    const Engine::DateTime& DailyResetTime() const { return drt; }
    /// After a load: once the trusted time reaches drt, every counter goes to 0 and drt moves 24
    /// hours past now.
    void InitData();

    static void Fields(auto& self, auto&& field) {
        field("rds", self.rds);
        field("rft", self.rft);
        field("drt", self.drt);
    }
};

/// {"kbds"}: one state per key box of the box configuration, in its order.
struct BoxSaveData {
    std::vector<KeyBoxData> kbds;

    std::vector<KeyBoxData>& KeyBoxDatas() { return kbds; }
    /// A new account's state: one per box of the box configuration, which comes with the box
    /// screens; none until then.
    void CreateNew() { kbds.clear(); }
    /// After a load: each box's daily pity reset.
    void InitData();

    static void Fields(auto& self, auto&& field) { field("kbds", self.kbds); }
};

}  // namespace Vexor::Drivora2
