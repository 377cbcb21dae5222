#pragma once
// The multiplayer session and the race recorder as the race sees them. Until the session
// installs its own, the stand-ins answer as when there is no room, no recording and no ghosts.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The session's record of one client (an entry of `GameNetPortal.dicUserClient`).
struct UserClient {
    /// The client watches the race without a car.
    bool isSpectator = false;
};

/// The multiplayer session (`GameNetPortal`).
class IGameNetPortal {
public:
    virtual ~IGameNetPortal() = default;
    /// The session's record of the local client, when there is one. Stand-in: none.
    virtual std::optional<UserClient> LocalClient() { return std::nullopt; }
    /// Reports the local player's finish time (s) to the room. Stand-in: nothing.
    virtual void RequestPlayerFinish(float time) {}

    static void Install(std::shared_ptr<IGameNetPortal> portal) { InstalledSlot<IGameNetPortal>::Install(std::move(portal)); }
    static IGameNetPortal& Current() { return InstalledSlot<IGameNetPortal>::Current(); }
};

/// The race recorder and ghost player (`RecordReplayManager`).
class IRecordReplayManager {
public:
    virtual ~IRecordReplayManager() = default;
    /// Forgets any recording. Stand-in: nothing.
    virtual void Reset() {}
    /// Starts recording the local car. Stand-in: nothing.
    virtual void StartRecord() {}
    /// Number of cars of a ghost race, the player included. Stand-in: 1.
    virtual int playerCount() { return 1; }

    static void Install(std::shared_ptr<IRecordReplayManager> manager) { InstalledSlot<IRecordReplayManager>::Install(std::move(manager)); }
    static IRecordReplayManager& Current() { return InstalledSlot<IRecordReplayManager>::Current(); }
};

/// One recorded run of a ghost race.
struct ShadowData {
    /// The account user id of the run's player.
    std::string uid;
};

/// One entry of a chapter's championship leaderboard.
struct ShadowLeaderBoardEntry {
    std::string uid;
    /// The entry's race time (s).
    float time = 0.0f;
};

/// The championship's ghost runs and leaderboards (`WS_ShadowRace`).
class IWS_ShadowRace {
public:
    virtual ~IWS_ShadowRace() = default;
    /// The ghosts of the current championship race (`curChampionshiopData.listShadow`). Stand-in: none.
    virtual std::vector<ShadowData> listShadow() { return {}; }
    /// The championship leaderboard of a chapter (`championshiopData.leaderBoard[chapter]`). Stand-in: empty.
    virtual std::vector<ShadowLeaderBoardEntry> leaderBoard(int chapterIndex) { return {}; }

    static void Install(std::shared_ptr<IWS_ShadowRace> race) { InstalledSlot<IWS_ShadowRace>::Install(std::move(race)); }
    static IWS_ShadowRace& Current() { return InstalledSlot<IWS_ShadowRace>::Current(); }
};

}  // namespace Vexor::Drivora2
