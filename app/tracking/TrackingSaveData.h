#pragma once
// The device's analytics bookkeeping.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ISaveDatable.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// One race's loss counter.
struct PassLevelData {
    std::int32_t Chapter = 0;
    std::int32_t Level = 0;
    std::int32_t LoseTime = 0;
    std::optional<std::string> Mode;

    static void Fields(auto& self, auto&& field) {
        field("Chapter", self.Chapter);
        field("Level", self.Level);
        field("LoseTime", self.LoseTime);
        field("Mode", self.Mode);
    }
};

/// "/tracking.json": first-open and first-lobby flags and the story race that is running.
class TrackingSaveData : public OtherModules::Common::ISaveDatable {
public:
    std::int32_t LastSessionFuel = 0;
    float LastSessionTime = 0.0f;
    bool LogFPS = false;
    bool LogFirstIAP = false;
    Engine::DateTime LastDayLoginTime;
    std::int32_t DayPlayed = 0;
    std::vector<PassLevelData> Levels;
    bool ioaft = false;     // the first-open event was sent on this installation
    bool iomft = false;     // the first-lobby event was sent
    std::int32_t sci = -1;  // chapter index of the story race running, -1 for none
    std::int32_t sti = -1;  // its track index

    /// The record of the file, else a new record given Create().
    static TrackingSaveData Load();
    /// Writes the file (always).
    void Save() override;
    /// Reports the first game open once per installation (ioaft).
    void Init() override;
    /// Flags false, counters 0, LastDayLoginTime the trusted time, no story race; Levels stays.
    void Create() override;

    static void Fields(auto& self, auto&& field) {
        field("LastSessionFuel", self.LastSessionFuel);
        field("LastSessionTime", self.LastSessionTime);
        field("LogFPS", self.LogFPS);
        field("LogFirstIAP", self.LogFirstIAP);
        field("LastDayLoginTime", self.LastDayLoginTime);
        field("DayPlayed", self.DayPlayed);
        field("Levels", self.Levels);
        field("ioaft", self.ioaft);
        field("iomft", self.iomft);
        field("sci", self.sci);
        field("sti", self.sti);
    }
};

}  // namespace Vexor::Drivora2
