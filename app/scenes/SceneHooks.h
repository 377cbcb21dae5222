#pragma once
// What the scene loader asks of the folders above this one: the story configuration and
// progress and the tutorial runner of the lobby, and the car catalogue. Start-up installs the
// game's; until then the stand-ins answer.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/content/AddressableBaseData.h"

namespace Vexor::Drivora2 {

/// What a story track's mode configuration says of its race.
struct StoryTrackMode {
    /// Tier of the cars the race uses, as the car catalogue numbers it (None -1, D 0 … S 4).
    std::int32_t CarTier = 0;
    /// True when the track's mode is Boss (4).
    bool IsBoss = false;
};

/// The calls of the scene loader into higher folders.
class ISceneHooks {
public:
    virtual ~ISceneHooks() = default;
    /// Clears the scene objects bound as targets of every tutorial step. Stand-in: nothing.
    virtual void RemoveReference() {}
    /// The 0-based index of the first story chapter not completed, the last one when all are.
    /// Stand-in: 0.
    virtual std::int32_t GetCurrentChapterIndex() { return 0; }
    /// The chapter numbers a story track needs: chapterID + 1 first, then the track's additional
    /// chapters not yet listed. Stand-in: chapterID + 1 alone.
    virtual std::vector<std::int32_t> GetListChapterNeedToLoad(std::int32_t chapterID, std::int32_t trackID) { return {chapterID + 1}; }
    /// The track record's mode configuration, or none (logged) when out of range. Stand-in: none.
    virtual std::optional<StoryTrackMode> GetTrack(std::int32_t chapterIndex, std::int32_t trackIndex) { return std::nullopt; }
    /// The boss car of the chapter configuration at that index, or none when out of range.
    /// Stand-in: none.
    virtual std::optional<std::int64_t> BossCarId(std::int32_t chapterIndex) { return std::nullopt; }
    /// The downloadable data of every catalogue car of the tier. Stand-in: none.
    virtual std::vector<AddressableBaseData*> GetListCarByTier(std::int32_t tier) { return {}; }
    /// The downloadable data of the catalogue car with that id, or nullptr. Stand-in: nullptr.
    virtual AddressableBaseData* GetCarByID(std::int64_t carId) { return nullptr; }

    /// Installs the hooks (an empty pointer brings the stand-ins back).
    static void Install(std::shared_ptr<ISceneHooks> hooks);
    /// The installed hooks, else the stand-ins.
    static ISceneHooks& Current();
};

}  // namespace Vexor::Drivora2
