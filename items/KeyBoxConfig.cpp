/*
 * Draws the contents of key boxes and answers whether a box is free or what key it costs. Opening
 * walks the rolls in order: each roll works out its number of draws, then fills every place from
 * the pity counter or from a weighted draw. Counters and free times live in the account record
 * reached through KeyBoxStates, and a counter is attached to its roll just while that roll draws.
 * Weights and items follow the unlocked chapter, while key costs and the per-chapter draw counts
 * follow the current one. Paying, granting and restarting the free timer are left to the caller of
 * Open.
 */
#include "items/KeyBoxConfig.h"

#include <algorithm>

#include "app/scenes/ports/StoryProgress.h"
#include "app/scenes/ports/Tutorial.h"
#include "app/time/GlobalTime.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/BoxSO.h"
#include "items/KeyBoxStates.h"
#include "items/RandomRewardConfigs.h"
#include "items/ports/Garage.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using Vexor::Drivora::BoxSO;

namespace {

/// The element of a per-unlocked-chapter array: the unlocked chapter index clamped to the array.
template <typename T>
T AtUnlockedChapter(const std::vector<T>& values) {
    // std::clamp needs a low bound no higher than the high one, so an empty array must leave
    // first. With 3 values, unlocked chapter 5 reads index 2 and -1 reads index 0.
    if (values.empty()) return T{};
    const int unlocked = IStoryProgress::Current().GetCurrentUnlockedChapterIndex();
    return values[static_cast<std::size_t>(std::clamp(unlocked, 0, static_cast<int>(values.size()) - 1))];
}

/// The element of a per-current-chapter array. The content holds one per chapter; a chapter it
/// lacks takes the nearest end with an error, and an empty array gives `T{}`.
template <typename T>
T AtCurrentChapter(const std::vector<T>& values, const char* what) {
    const int chapter = IStoryProgress::Current().GetCurrentChapterIndex();
    if (chapter >= 0 && chapter < static_cast<int>(values.size())) return values[static_cast<std::size_t>(chapter)];
    Engine::Log::Error("[KeyBox] {0} has no entry for chapter {1} (it has {2})", what, chapter, values.size());
    if (values.empty()) return T{};
    return values[static_cast<std::size_t>(std::clamp(chapter, 0, static_cast<int>(values.size()) - 1))];
}

bool BoxTutorialDone() { return ITutorialController::Current().CheckTutorialComplete({TutorialKey::OpenBox}); }

}  // namespace

int KeyBoxConfig::ItemProbability::GetProbabilities() const { return AtUnlockedChapter(probabilities); }

ItemData KeyBoxConfig::ItemProbability::GetItem() const { return AtUnlockedChapter(Items); }

// The helper works on pointers, so the result points into ItemProbabilities itself; Open relies on
// that to compare it with the ensured entry.
const KeyBoxConfig::ItemProbability* KeyBoxConfig::RollConfig::Draw() const {
    std::vector<const ItemProbability*> entries;
    for (const ItemProbability& entry : ItemProbabilities) entries.push_back(&entry);
    return Vexor::Lib::Helper::RandomHelper::RandomWithProbability(entries);
}

std::vector<ItemData> KeyBoxConfig::RollConfig::Open() {
    if (ItemProbabilities.empty()) {
        Engine::Log::Warning("[KeyBox] a roll without entries draws nothing");
        return {};
    }
    const bool pity = EnsureLuckyNumber != -1;
    const bool ensureValid = EnsureItemIndex >= 0 && EnsureItemIndex < static_cast<int>(ItemProbabilities.size());
    const ItemProbability* ensured = ensureValid ? &ItemProbabilities[static_cast<std::size_t>(EnsureItemIndex)] : nullptr;
    // The first entry's item alone sets the count for the whole roll, whichever entries the draws
    // then pick.
    const int count = GetAmount(ItemProbabilities.front().GetItem());
    std::vector<ItemData> places;
    for (int n = 0; n < count; ++n) {
        const ItemProbability* chosen = nullptr;
        // Each draw, not each opening, lowers the counter. With EnsureLuckyNumber 10 and the
        // counter just reset to 10, nine draws go by weight and the tenth brings it to 0, which
        // forces the entry and resets the counter to 10.
        if (pity && --Counter().elc <= 0) {
            Counter().elc = EnsureLuckyNumber;
            chosen = ensured;
        }
        // Also reached when the pity fires but EnsureItemIndex names no entry: the counter is
        // already reset and the place is drawn by weight.
        if (!chosen) {
            chosen = Draw();
            // Drawing the ensured entry by luck restarts the count too, so the pity measures a run
            // without that entry.
            if (pity && chosen && chosen == ensured) Counter().elc = EnsureLuckyNumber;
        }
        if (!chosen) {
            Engine::Log::Warning("[KeyBox] a draw fell past the weights of the roll; its place stays empty");
            continue;
        }
        places.push_back(GetReward(chosen->GetItem()));
    }
    return places;
}

int KeyBoxConfig::RollConfig::GetAmount(const ItemData& item) const {
    const OtherModules::Inventory::IItemConfig* config = item.ItemConfig();
    const BoxSO* table = BoxSO::Instance();
    if (config && table) {
        // Wood numbers win over the chapter numbers. Kinds without a wood number, such as a car
        // blueprint, fall through to the chapter tables below even with UseWoodData set.
        if (UseWoodData) {
            if (dynamic_cast<const RandomWheelBlueprintConfig*>(config)) return table->WoodWheelBlueprintNumber;
            if (dynamic_cast<const RandomWingBlueprintConfig*>(config)) return table->WoodWingBlueprintNumber;
            if (IEquipmentPickers::Current().IsOutfit(*config)) return table->WoodOutfitNumber;
        }
        if (dynamic_cast<const RandomChapterMaterialConfig*>(config)) return AtCurrentChapter(table->MaterialNumber, "MaterialNumber");
        if (dynamic_cast<const RandomChapterConsummerConfig*>(config)) return AtCurrentChapter(table->ConsummerNumber, "ConsummerNumber");
        if (dynamic_cast<const RandomCarBlueprintConfig*>(config)) return AtCurrentChapter(table->CarBlueprintNumber, "CarBlueprintNumber");
        if (dynamic_cast<const RandomWheelBlueprintConfig*>(config))
            return AtCurrentChapter(table->WheelBlueprintNumber, "WheelBlueprintNumber");
        if (dynamic_cast<const RandomWingBlueprintConfig*>(config))
            return AtCurrentChapter(table->WingBlueprintNumber, "WingBlueprintNumber");
    }
    // Reached by the remaining kinds and when the configuration or the box table is missing. An
    // amount of 5 with UseItemData means five draws giving places of 1, not one place of 5.
    return UseItemData ? static_cast<int>(item.a) : 1;
}

std::optional<ItemData> KeyBoxConfig::NeedKey() const {
    // Leaving early keeps a box without costs from being logged as a missing chapter entry.
    if (NeedKeys.empty()) return std::nullopt;
    return AtCurrentChapter(NeedKeys, "NeedKeys");
}

KeyBoxData* KeyBoxConfig::BoxData() const { return KeyBoxStates::Of(*this); }

bool KeyBoxConfig::HasOpenFree() const {
    // A box without a timer skips the state lookup altogether.
    const KeyBoxData* state = FreeTime > 0.0f ? BoxData() : nullptr;
    return state && GlobalTime::GetTime() >= state->rft;
}

Engine::DateTime KeyBoxConfig::ReadyTime() const {
    // FreeTime is not checked here, so for a box without a timer the result says nothing about a
    // free opening; HasOpenFree decides that.
    const KeyBoxData* state = BoxData();
    return state ? state->rft : Engine::DateTime();
}

std::vector<ItemData> KeyBoxConfig::Open() {
    // Returns before the state is fetched, so a tutorial opening neither moves a pity counter nor
    // writes the save.
    if (!BoxTutorialDone()) {
        const BoxSO* table = BoxSO::Instance();
        return table ? table->TutorialOpenRewards : std::vector<ItemData>{};
    }
    KeyBoxData* state = BoxData();
    std::vector<ItemData> results;
    for (std::size_t i = 0; i < Rolls.size(); ++i) {
        RollConfig& roll = Rolls[i];
        // A roll without a saved counter falls back on its own in-memory one, which Save does not
        // write.
        roll.SetRollData(state && i < state->rds.size() ? &state->rds[i] : nullptr);
        const std::vector<ItemData> drawn = roll.Open();
        // The pointer leads into the saved vectors, which a later KeyBoxStates::Current may
        // resize, so it must not stay attached after the draw.
        roll.SetRollData(nullptr);
        results.insert(results.end(), drawn.begin(), drawn.end());
    }
    KeyBoxStates::Save();
    return results;
}

void KeyBoxConfig::ResetFreeClaim() {
    KeyBoxData* state = BoxData();
    if (!state) {
        Engine::Log::Error("[KeyBox] box {0} has no saved state; its free timer cannot restart", BoxId);
        return;
    }
    // Counts from now, not from the old free time, so missed free openings do not add up: with
    // FreeTime 4, a claim at 10:00 makes the box free again at 14:00.
    state->rft = GlobalTime::GetTime() + Engine::TimeSpan::FromHours(FreeTime);
    KeyBoxStates::Save();
}

void KeyBoxConfig::ReadAsset(const Engine::Json& asset) {
    AssetFields::Read(asset, "BoxId", BoxId);
    AssetFields::Read(asset, "BoxName", BoxName);
    AssetFields::Read(asset, "SmallDescription", SmallDescription);
    AssetFields::Read(asset, "LongDescription", LongDescription);
    AssetFields::Read(asset, "spIcon", spIcon);
    AssetFields::Read(asset, "spBackground", spBackground);
    AssetFields::Read(asset, "spBGTop", spBGTop);
    AssetFields::Read(asset, "spBGLeft", spBGLeft);
    AssetFields::Read(asset, "spBoxlid", spBoxlid);
    AssetFields::Read(asset, "spBox", spBox);
    AssetFields::Read(asset, "spEff", spEff);
    for (std::size_t i = 0; i < spEffs.size(); ++i) AssetFields::Read(asset, "spEff" + std::to_string(i + 1), spEffs[i]);
    AssetFields::Read(asset, "OpenAnimName", OpenAnimName);
    AssetFields::Read(asset, "FreeTime", FreeTime);
    AssetFields::Read(asset, "NeedKeys", NeedKeys);
    // Built aside and moved in at the end, so a malformed roll that throws leaves the old Rolls in
    // place, although the fields read above have already changed. A second read replaces the rolls
    // instead of appending to them.
    std::vector<RollConfig> rolls;
    for (const Engine::Json& row : AssetFields::Elements(asset, "Rolls")) {
        RollConfig& roll = rolls.emplace_back();
        for (const Engine::Json& entry : AssetFields::Elements(row, "ItemProbabilities")) {
            ItemProbability& probability = roll.ItemProbabilities.emplace_back();
            AssetFields::Read(entry, "Items", probability.Items);
            AssetFields::Read(entry, "probabilities", probability.probabilities);
        }
        AssetFields::Read(row, "EnsureLuckyNumber", roll.EnsureLuckyNumber);
        AssetFields::Read(row, "EnsureItemIndex", roll.EnsureItemIndex);
        AssetFields::Read(row, "UseWoodData", roll.UseWoodData);
        AssetFields::Read(row, "UseItemData", roll.UseItemData);
    }
    Rolls = std::move(rolls);
}

}  // namespace Vexor::Drivora2
