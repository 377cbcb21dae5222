#pragma once
// The ads box: a ladder of rewards unlocked one at a time by watching rewarded ads, reset after a
// fixed number of hours with the ladder of the chapter the player has reached.
#include <memory>
#include <vector>

#include "core/base/SingletonDataAsset.h"
#include "items/ItemData.h"

namespace Vexor::Drivora {

/// One rung's reward.
class AdsRewardConfig {
public:
    float size = 1.0f;  // the scale of the rung's cell
    OtherModules::Inventory::ItemData Reward;

    /// Claims the reward (no notification, position "ads_box_reward").
    void Claim() const;
    /// The reward.
    const OtherModules::Inventory::ItemData& GetRewardData() const { return Reward; }
};

/// The ladder of one chapter reward index.
struct ChapterAdsRewardConfig {
    std::vector<AdsRewardConfig> AdsRewardConfigs;  // in ladder order
};

/// The ads box configuration asset.
class BoxAdsSO : public Vexor::Lib::SingletonDataAsset<BoxAdsSO> {
public:
    /// The name of the built-in asset.
    static constexpr const char* AssetName = "BoxAdsSO";

    float ResetTime = 8.0f;   // hours between ladder resets
    float WaitTime = 120.0f;  // seconds after an ad before the next may be watched
    std::vector<ChapterAdsRewardConfig> ChapterAdsRewardConfigs;

    /// The ladder of that chapter reward index; nullptr with the error "BoxAdsSo:
    /// chapterRewardIndex out of range" outside the configuration.
    const std::vector<AdsRewardConfig>* GetAdsRewards(int chapterRewardIndex) const;
    /// Nothing.
    void Refresh() {}

    /// Reads the asset; throws JsonFieldError when malformed.
    static std::unique_ptr<BoxAdsSO> FromJson(const Engine::Json& asset);
    /// The built-in asset (resources/BoxAdsSO.json in the content folder), or nullptr (logged).
    static std::unique_ptr<BoxAdsSO> LoadBuiltIn();
};

}  // namespace Vexor::Drivora
