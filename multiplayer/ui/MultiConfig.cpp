/*
 * Turns the multiplayer reward asset from JSON into typed records and looks rewards up by chapter.
 * Loading goes from the container through LoadBuiltIn to FromJson, which reads each chapter's win
 * rewards as a list and its lose rewards as a single block.
 */
#include "multiplayer/ui/MultiConfig.h"

#include "items/AssetFields.h"

namespace Vexor::Drivora2 {
namespace {

MultiTopReward ReadTopReward(const Engine::Json& asset) {
    MultiTopReward reward;
    for (const Engine::Json& item : AssetFields::Elements(asset, "ArrayRewards")) {
        // Appended before its fields are read, so stacks keep the asset's order and positions.
        ItemStack& stack = reward.ArrayRewards.emplace_back();
        AssetFields::Read(item, "i", stack.i);
        AssetFields::Read(item, "a", stack.a);
    }
    AssetFields::Read(asset, "bonusXP", reward.bonusXP);
    return reward;
}

}  // namespace

std::optional<MultiChapterReward> ConfigMultiRewardSO::GetChapterRewards(int chapterID) const {
    // Callers count chapters from 0 while the asset counts from 1: asking for 0 finds the entry
    // numbered 1. The first match wins, and an unlisted chapter gives nullopt.
    for (const MultiChapterReward& chapter : ArrayChapterRewards)
        if (chapter.chapterID == chapterID + 1) return chapter;
    return std::nullopt;
}

std::unique_ptr<ConfigMultiRewardSO> ConfigMultiRewardSO::FromJson(const Engine::Json& asset) {
    auto config = std::make_unique<ConfigMultiRewardSO>();
    for (const Engine::Json& entry : AssetFields::Elements(asset, "ArrayChapterRewards")) {
        // The reference holds for the whole pass, as the list grows only at the next entry.
        MultiChapterReward& chapter = config->ArrayChapterRewards.emplace_back();
        AssetFields::Read(entry, "chapterID", chapter.chapterID);
        for (const Engine::Json& win : AssetFields::Elements(entry, "ArrWinRewards")) chapter.ArrWinRewards.push_back(ReadTopReward(win));
        // An entry without this key keeps the default lose reward.
        if (entry.is_object() && entry.contains("ArrLoseRewards")) chapter.ArrLoseRewards = ReadTopReward(entry["ArrLoseRewards"]);
    }
    return config;
}

std::unique_ptr<ConfigMultiRewardSO> ConfigMultiRewardSO::LoadBuiltIn() {
    return AssetFields::LoadBuiltIn<ConfigMultiRewardSO>(AssetName, "[ConfigMulti]", FromJson);
}

std::unique_ptr<MultiConfigContainer> MultiConfigContainer::LoadBuiltIn() {
    auto container = std::make_unique<MultiConfigContainer>();
    container->ConfigReward = ConfigMultiRewardSO::LoadBuiltIn();
    return container;
}

}  // namespace Vexor::Drivora2
