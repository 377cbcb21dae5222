#pragma once
// The player's story progress as the backend answers it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// The result of one story race.
struct TrackRaceRow {
    std::int32_t chapter = 0;
    std::int32_t level = 0;
    std::int32_t result = 0;  // best place; 0 = not yet won
    std::int32_t count = 0;   // times played
    bool operator==(const TrackRaceRow&) const = default;
};

/// Story progress: the backend's rows of cleared races. The chapter configurations and the
/// unlocking they drive come with the story screens.
class StoryModeData {
public:
    /// Replaces the rows with the backend's {"chapter", "level", "result", "count" (optional,
    /// 0 when absent)}; null clears them. A row with result 0 is logged as a warning. Throws
    /// JsonFieldError on a malformed row; the rows are then unchanged.
    void InitData(const Engine::Json& rows);
    /// Loads the progress from the backend ("getUnlockGameLevel"): onDone, or onFail with the code.
    void Init(std::function<void()> onDone, std::function<void(std::int32_t)> onFail);
    /// Index of the chapter being played: the highest chapter with a won race (chapters count
    /// from 1 in the rows, so index = chapter - 1); 0 without one. The chapter configurations
    /// that tell a completed chapter come with the story screens.
    std::int32_t GetCurrentChapterIndex() const;
    /// A fresh progress: no race cleared.
    void CreateNew() { rows.clear(); }
    /// The rows, in the backend's order.
    const std::vector<TrackRaceRow>& Rows() const { return rows; }

private:
    std::vector<TrackRaceRow> rows;
};

}  // namespace Vexor::Drivora2
