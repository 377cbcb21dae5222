/*
 * Builds the ads box configuration from its JSON asset, with one ladder per chapter entry and one
 * reward per rung, and hands out a ladder by its index.
 */
#include "items/BoxAdsSO.h"

#include "engine/platform/Log.h"
#include "items/AssetFields.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::AssetFields;

void AdsRewardConfig::Claim() const { Reward.Claim(false, "ads_box_reward"); }

const std::vector<AdsRewardConfig>* BoxAdsSO::GetAdsRewards(int chapterRewardIndex) const {
    // With two ladders the valid indexes are 0 and 1. The negative test has to come before the
    // cast to an unsigned type below.
    if (chapterRewardIndex < 0 || chapterRewardIndex >= static_cast<int>(ChapterAdsRewardConfigs.size())) {
        Engine::Log::Error("BoxAdsSo: chapterRewardIndex out of range");
        return nullptr;
    }
    return &ChapterAdsRewardConfigs[static_cast<std::size_t>(chapterRewardIndex)].AdsRewardConfigs;
}

std::unique_ptr<BoxAdsSO> BoxAdsSO::FromJson(const Engine::Json& asset) {
    auto config = std::make_unique<BoxAdsSO>();
    AssetFields::Read(asset, "ResetTime", config->ResetTime);
    AssetFields::Read(asset, "WaitTime", config->WaitTime);
    for (const Engine::Json& chapter : AssetFields::Elements(asset, "ChapterAdsRewardConfigs")) {
        ChapterAdsRewardConfig& ladder = config->ChapterAdsRewardConfigs.emplace_back();
        for (const Engine::Json& rung : AssetFields::Elements(chapter, "AdsRewardConfigs")) {
            // The reference is used only until the next emplace_back on the same vector, which may
            // move the elements. A rung without "size" keeps the scale 1.
            AdsRewardConfig& reward = ladder.AdsRewardConfigs.emplace_back();
            AssetFields::Read(rung, "size", reward.size);
            AssetFields::Read(rung, "Reward", reward.Reward);
        }
    }
    return config;
}

std::unique_ptr<BoxAdsSO> BoxAdsSO::LoadBuiltIn() { return AssetFields::LoadBuiltIn<BoxAdsSO>(AssetName, "[BoxAds]", FromJson); }

}  // namespace Vexor::Drivora
