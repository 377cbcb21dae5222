#pragma once
// The tutorial progress the backend keeps as one JSON text inside the profile.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/account/TutorialKey.h"

namespace Vexor::Drivora {

/// Tutorial hints waiting for the lobby: a won wing, pattern or car to equip or present.
class ConditionShowTutorial {
public:
    bool GetCanEquipWing() const { return cew; }
    void SetCanEquipWing(bool value) { cew = value; }
    std::int32_t GetWingId() const { return wid; }
    void SetWingId(std::int32_t value) { wid = value; }
    bool GetCanEquipPattern() const { return cep; }
    void SetCanEquipPattern(bool value) { cep = value; }
    std::int32_t GetPatternId() const { return pid; }
    void SetPatternId(std::int32_t value) { pid = value; }
    bool GetCanCinematicCar() const { return ccc; }
    void SetCanCinematicCar(bool value) { ccc = value; }
    std::int32_t GetCarId() const { return cid; }
    void SetCarId(std::int32_t value) { cid = value; }

    static void Fields(auto& self, auto&& field) {
        field("cew", self.cew);
        field("wid", self.wid);
        field("cep", self.cep);
        field("pid", self.pid);
        field("ccc", self.ccc);
        field("cid", self.cid);
    }

private:
    bool cew = false;
    std::int32_t wid = 0;
    bool cep = false;
    std::int32_t pid = 0;
    bool ccc = false;
    std::int32_t cid = 0;
};

/// The completed tutorial steps, the pending hints and whether the whole tutorial is done;
/// written as {"ttk": [names], "cst": {...}, "ict": bool}.
class UserTutorial {
public:
    /// The names of the completed steps.
    const std::vector<std::string>& TutorialKeys() const { return ttk; }
    std::vector<std::string>& TutorialKeys() { return ttk; }
    /// The pending hints.
    ConditionShowTutorial& GetConditionShowTutorial() { return cst; }
    /// True once the whole tutorial is done.
    bool IsCompleteTutorial() const { return ict; }
    void SetIsCompleteTutorial(bool value) { ict = value; }

    /// No step done, no hint, not complete.
    void SetDefaultData();
    /// Nothing to prepare.
    void InitData() {}
    /// Overwrites the members the JSON text holds; a text that is not such a record is logged
    /// and leaves the record as it was.
    void Load(const std::string& json);
    /// The record's JSON text.
    std::string ToJson() const;
    /// Sends the record's text to the backend ("saveTutorial"); nothing is written locally.
    void Save() const;
    /// Appends the name of each key not recorded yet, in order; saves when one was appended.
    void SaveTutorial(std::span<const TutorialKey> keys);
    /// Reports the completion to tracking, marks the tutorial complete and saves.
    void SetCompleteTutorial();

    static void Fields(auto& self, auto&& field) {
        field("ttk", self.ttk);
        field("cst", self.cst);
        field("ict", self.ict);
    }

private:
    std::vector<std::string> ttk;
    ConditionShowTutorial cst;
    bool ict = false;
};

}  // namespace Vexor::Drivora
