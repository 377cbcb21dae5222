#pragma once
// The key boxes' saved states, nested in the misc account record under "BoxSaveData":
// {"kbds": [{"rds": [{"elc"}], "rft", "drt"}]}, one state per box of the box table, by position.
#include <vector>

#include "app/UserDataSaveData.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

class KeyBoxConfig;

/// One roll's saved pity counter.
struct RollData {
    int elc = 0;  // the ensure-lucky counter

    int EnsureLuckyCounter() const { return elc; }
    void SetEnsureLuckyCounter(int counter) { elc = counter; }
};

/// One box's saved state.
struct KeyBoxData {
    std::vector<RollData> rds;  // one per roll of the box, by position
    Engine::DateTime rft;       // when the box is next free
    Engine::DateTime drt;       // when the pity counters are next reset
    KeyBoxConfig* config = nullptr;  // the box, attached at load; not saved

    std::vector<RollData>& RollDatas() { return rds; }
    Engine::DateTime ReadyFreeTime() const { return rft; }
    Engine::DateTime DailyResetTime() const { return drt; }

    /// A new state of the box: counters 0, a free box free since an hour ago, the pity reset a
    /// day from now; attaches both ways.
    void CreateNew(KeyBoxConfig& box);
    /// Matches the saved counters to the box's rolls by position (extras dropped, missing ones
    /// new at 0), attaches both ways, and once the reset time has passed zeroes every counter and
    /// sets the next reset a day from now.
    void InitData(KeyBoxConfig& box);
    /// Points the box and its rolls at this state.
    void Attach(KeyBoxConfig& box);
};

/// The key boxes' saved states.
class BoxSaveData : public IUserDataSection {
public:
    std::vector<KeyBoxData> kbds;  // one per box of the box table, by position

    /// Registers the record with the misc account record (once at start-up).
    static void Register();
    /// The account's box states, or nullptr while the misc record holds none.
    static BoxSaveData* Current();

    std::vector<KeyBoxData>& KeyBoxDatas() { return kbds; }

    /// A new state per box of the box table, in order.
    void CreateNew() override;
    /// The saved states matched to the box table by position: extras dropped, missing boxes get
    /// a new state (both logged).
    void InitData() override;
    Engine::Json ToJson() const override;
    /// Reads {"kbds"}; throws JsonFieldError when malformed.
    void FromJson(const Engine::Json& value) override;
};

}  // namespace Vexor::Drivora2
