#pragma once
// The story mode as the folders below it ask about it: the player's chapter progress and the
// story configuration of chapters and tracks. Until the story mode installs its own, the
// stand-in knows chapter 0 only.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// What a story track's mode configuration says of its race.
struct StoryTrackMode {
    /// Tier of the cars the race uses, as the car catalogue numbers it (None -1, D 0 … S 4).
    std::int32_t CarTier = 0;
    /// True when the track's mode is Boss (4).
    bool IsBoss = false;
};

/// The story progress and configuration.
class IStoryProgress {
public:
    virtual ~IStoryProgress() = default;
    /// The 0-based index of the first chapter not completed, the last one when all are. Stand-in: 0.
    virtual int GetCurrentChapterIndex() { return 0; }
    /// The first chapter not completed, the chapter count when all are. Stand-in: 0.
    virtual int GetCurrentUnlockedChapterIndex() { return 0; }
    /// The chapter numbers a story track needs: chapterID + 1 first, then the track's additional
    /// chapters not yet listed. Stand-in: chapterID + 1 alone.
    virtual std::vector<std::int32_t> GetListChapterNeedToLoad(std::int32_t chapterID, std::int32_t trackID) { return {chapterID + 1}; }
    /// The track record's mode configuration, or none (logged) when out of range. Stand-in: none.
    virtual std::optional<StoryTrackMode> GetTrack(std::int32_t chapterIndex, std::int32_t trackIndex) { return std::nullopt; }
    /// The boss car of the chapter configuration at that index, or none when out of range.
    /// Stand-in: none.
    virtual std::optional<std::int64_t> BossCarId(std::int32_t chapterIndex) { return std::nullopt; }

    /// Installs the story progress (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IStoryProgress> story) { InstalledSlot<IStoryProgress>::Install(std::move(story)); }
    /// The installed progress, else the stand-in.
    static IStoryProgress& Current() { return InstalledSlot<IStoryProgress>::Current(); }
};

}  // namespace Vexor::Drivora2
