#pragma once
// The checkpoint leaderboard of a live event: its description and rewards.
#include <cstdint>
#include <string>
#include <vector>

namespace Vexor::Drivora2 {

/// What a checkpoint leaderboard ranks.
enum class CheckpointLBType : std::int32_t { CompleteChapterTwo = 1 };

/// One reward of the board: an item id and an amount (an ItemData of the item catalogue).
struct CheckpointReward {
    std::int32_t itemId = 0;
    std::int64_t amount = 0;
    bool operator==(const CheckpointReward&) const = default;
};

/// The board's event info as the backend last gave it.
struct EventCheckpointLBData {
    bool hasEvent = false;
    std::string description;     // localisation key
    std::int64_t startTime = 0;  // as the backend sends it
    std::int64_t endTime = 0;
    CheckpointLBType checkpointType = CheckpointLBType::CompleteChapterTwo;
    std::vector<CheckpointReward> topRewards;
    std::vector<CheckpointReward> normalRewards;
};

}  // namespace Vexor::Drivora2
