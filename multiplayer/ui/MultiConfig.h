#pragma once
// The multiplayer configuration: the ranking change by place and the authored rewards of a
// multiplayer race, per chapter one reward for each winning place and one for every loser.
#include <memory>
#include <optional>
#include <vector>

#include "core/base/DataAsset.h"
#include "engine/platform/Json.h"
#include "multiplayer/RaceClient.h"
#include "multiplayer/RaceResults.h"

namespace Vexor::Drivora2 {

/// The multiplayer rewards asset.
class ConfigMultiRewardSO : public Vexor::Lib::DataAsset {
public:
    /// The name of the built-in asset.
    static constexpr const char* AssetName = "ConfigMultiRewardSO";

    std::vector<MultiChapterReward> ArrayChapterRewards;  // in chapter order

    /// The rewards of a 0-based chapter index: the first entry whose chapterID is index + 1, or none.
    std::optional<MultiChapterReward> GetChapterRewards(int chapterID) const;
    /// Reads the asset; throws JsonFieldError when malformed.
    static std::unique_ptr<ConfigMultiRewardSO> FromJson(const Engine::Json& asset);
    /// The built-in asset (resources/ConfigMultiRewardSO.json in the content folder), or nullptr (logged).
    static std::unique_ptr<ConfigMultiRewardSO> LoadBuiltIn();
};

/// The multiplayer configuration root (`DataManager.ConfigMulti`).
class MultiConfigContainer : public Vexor::Lib::DataAsset {
public:
    ConfigRanking Ranking;
    std::unique_ptr<ConfigMultiRewardSO> ConfigReward;

    /// The container of the built-in assets; without the rewards asset it has no rewards.
    static std::unique_ptr<MultiConfigContainer> LoadBuiltIn();
};

}  // namespace Vexor::Drivora2
