#pragma once
// The leaderboards on the backend: the multiplayer board, global and per country, and the
// weekly story boards, one per track ("<chapter>_<track>", both zero-based).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// One leaderboard row.
struct LeaderBoardItem {
    std::int32_t position = 0;
    std::string uid;
    std::string name;
    std::string location;
    std::string score;
    std::int32_t avatar = 0;  // avatar id
    float time = 0.0f;
    bool operator==(const LeaderBoardItem&) const = default;

    /// The form of a weekly board's row; any key may be absent.
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("position", self.position, kOptional);
        field("uid", self.uid, kOptional);
        field("name", self.name, kOptional);
        field("location", self.location, kOptional);
        field("score", self.score, kOptional);
        field("avatar", self.avatar, kOptional);
        field("time", self.time, kOptional);
    }
};
/// Reads the keys of its field list; an absent key leaves its member as it is. Throws
/// JsonFieldError on a value of another kind.
void from_json(const Engine::Json& j, LeaderBoardItem& item);

/// The leaderboard façade. Failures reach no callback: those of the multiplayer board and of
/// the reset time are logged as the code alone, the others are dropped.
class WSLeaderBoard {
public:
    /// "getRankById": the player's own row (name, uid, score and global position from the
    /// reply; location and avatar from the profile).
    static void getRankById(std::function<void(const LeaderBoardItem&)> onComplete);
    /// "getTopLB": the global multiplayer board.
    static void getTopLB(std::function<void(const std::vector<LeaderBoardItem>&)> cb);
    /// "getTopLBLocation": the board of the profile's country ("unknown" when it has none).
    static void getTopLBLocation(std::function<void(const std::vector<LeaderBoardItem>&)> cb);
    /// "getTimeResetLB": ms until the boards reset.
    static void getTimeResetLB(std::function<void(std::int32_t)> cb);
    /// "getListWeeklyMission": a track's weekly board as the backend gives it.
    static void getListWeeklyMission(const std::string& missionID, std::function<void(const std::vector<LeaderBoardItem>&)> onComplete);
    /// "updateWeeklyMission": posts a race time to a track's weekly board; the backend's
    /// acceptance to onComplete.
    static void updateWeeklyMission(const std::string& missionID, float time, std::function<void(bool)> onComplete);
    /// "getListWeekly": the weekly board of a location ("" for the global one).
    static void getListWeekly(const std::string& loc, std::function<void(const std::vector<LeaderBoardItem>&)> onComplete);
    /// "updateWeekly": posts the score of a won race: the cash it paid (the stacked display
    /// cart) ÷ time × 0.5 in 32-bit float, rounded half to even; 0 with a warning when time is
    /// not above 0 or the result is not finite.
    static void updateWeekly(const std::string& mission, float time, std::function<void(bool)> onComplete);
    /// The score updateWeekly sends for `cash` won in `time` seconds.
    static float WeeklyScore(std::int64_t cash, float time);
};

}  // namespace Vexor::Drivora2
