#pragma once
// The backend calls of a race's end and restart. Until the backend installs its own, the
// stand-in sends nothing and answers nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The race's backend requests (`WSLog`, `WSLeaderBoard`, `WSGameLevel`).
class IRaceBackend {
public:
    virtual ~IRaceBackend() = default;
    /// One line of the player's backend log, sent only while connected ("writeLog"). Stand-in: nothing.
    virtual void WriteLog(const std::string& text) {}
    /// Posts a race time (s) to a track's weekly board ("updateWeeklyMission"), without an answer
    /// to wait for. Stand-in: nothing.
    virtual void updateWeeklyMission(const std::string& missionID, float time) {}
    /// Starts a story level ("startGameLevel"); onSuccess gets the level's new play count, a
    /// failure is dropped. Stand-in: nothing.
    virtual void StartGameLevel(std::int32_t chapter, std::int32_t track, std::function<void(std::int32_t count)> onSuccess) {}

    static void Install(std::shared_ptr<IRaceBackend> backend) { InstalledSlot<IRaceBackend>::Install(std::move(backend)); }
    static IRaceBackend& Current() { return InstalledSlot<IRaceBackend>::Current(); }
};

}  // namespace Vexor::Drivora2
