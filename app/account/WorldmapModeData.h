#pragma once
// The world map's saved state, kept in the account's misc record: the free-roam reward points
// and the car trial, each redrawn when its time runs out.
#include <cstdint>
#include <vector>

#include "app/common/ItemStack.h"
#include "app/common/Vector3Serializable.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// One free-roam pick-up: {"rd", "p", "ic"}.
struct FreeRoamRewardPoint {
    ItemStack rd;           // the reward
    Vector3Serializable p;  // world position
    bool ic = false;        // claimed

    static void Fields(auto& self, auto&& field) {
        field("rd", self.rd);
        field("p", self.p);
        field("ic", self.ic);
    }
};

/// {"rt", "frrps", "ctci", "ctti", "ctid", "ctrt", "ctc"}. The draws of points and trial cars
/// need the world map's configuration, which comes with the world map; until then a draw gives
/// no point and no trial car, and the timers use the configuration's default lifetimes.
struct WorldmapModeData {
    /// Hours a set of reward points lasts (the configuration's ResetTime default).
    static constexpr double kResetTimeHours = 4.0;
    /// Hours a car trial lasts (the configuration's CarTrialResetTime default).
    static constexpr double kCarTrialResetTimeHours = 4.0;

    Engine::DateTime rt;                     // when the points are next redrawn
    std::vector<FreeRoamRewardPoint> frrps;  // the reward points
    std::int32_t ctci = 0;                   // chapter index of the trial track
    std::int32_t ctti = 0;                   // track index of the trial track
    std::int64_t ctid = 0;                   // car id of the trial car
    Engine::DateTime ctrt;                   // when the car trial is next redrawn
    bool ctc = false;                        // a car trial can be raced

    /// New points and a new car trial.
    void CreateNew();
    /// Redraws what has run out on the trusted clock; true when something was redrawn, so the
    /// misc record is to be saved.
    bool InitData();
    /// Draws the reward points anew.
    void Reset();
    /// Draws the car trial anew.
    void CarTrialReset();

    static void Fields(auto& self, auto&& field) {
        field("rt", self.rt);
        field("frrps", self.frrps);
        field("ctci", self.ctci);
        field("ctti", self.ctti);
        field("ctid", self.ctid);
        field("ctrt", self.ctrt);
        field("ctc", self.ctc);
    }
};

}  // namespace Vexor::Drivora2
