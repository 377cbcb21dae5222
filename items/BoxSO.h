#pragma once
// The box table: every key box in the order of the saved states, the per-chapter random tables,
// the draw counts per chapter and the tutorial's fixed rewards.
#include <memory>
#include <optional>
#include <vector>

#include "core/base/RandomHelper.h"
#include "core/base/SingletonDataAsset.h"
#include "items/ItemData.h"
#include "items/KeyBoxConfig.h"

namespace Vexor::Drivora {

/// One entry of a float-weighted table: its item (only the id is used) and weight in percent.
class FloatItemProbability : public Vexor::Lib::Helper::IFloatProbability {
public:
    OtherModules::Inventory::ItemData Item;
    float probability = 0.0f;

    float GetProbabilities() const override { return probability; }
};

/// The random tables of one story chapter.
class ChapterRandomItemConfig {
public:
    std::vector<FloatItemProbability> MaterialItemProbabilities;
    std::vector<FloatItemProbability> ConsummerItemProbabilities;

    /// A float-weighted draw of the material table: (id, amount) of the entry, or nothing when
    /// the draw falls past the last entry.
    std::optional<OtherModules::Inventory::ItemData> RandomChapterMaterialItem() const;
    /// The same over the consumable table.
    std::optional<OtherModules::Inventory::ItemData> RandomChapterConsummerItem() const;
};

/// The box table asset.
class BoxSO : public Vexor::Lib::SingletonDataAsset<BoxSO> {
public:
    /// The name of the built-in asset.
    static constexpr const char* AssetName = "BoxSO";

    std::vector<std::unique_ptr<Vexor::Drivora2::KeyBoxConfig>> KeyBoxConfigs;  // in the order of the saved states
    std::vector<ChapterRandomItemConfig> ChapterRandomItemConfigs;              // by current chapter
    std::vector<int> MaterialNumber;  // draws per roll by current chapter, per kind of random item
    std::vector<int> ConsummerNumber;
    std::vector<int> CarBlueprintNumber;
    std::vector<int> WheelBlueprintNumber;
    std::vector<int> WingBlueprintNumber;
    int WoodWingBlueprintNumber = 0;  // draws per roll of the rolls with wood numbers
    int WoodWheelBlueprintNumber = 0;
    int WoodOutfitNumber = 0;
    std::vector<OtherModules::Inventory::ItemData> TutorialOpenRewards;  // any box opened in the tutorial

    /// The current chapter's material draw; nothing (logged "Out of range") for a chapter the
    /// table lacks, or when the draw finds no entry.
    std::optional<OtherModules::Inventory::ItemData> RandomChapterMaterialItem() const;
    /// The same over the consumable table.
    std::optional<OtherModules::Inventory::ItemData> RandomChapterConsummerItem() const;

    /// Reads the asset; throws JsonFieldError when malformed.
    static std::unique_ptr<BoxSO> FromJson(const Engine::Json& asset);
    /// The built-in asset (resources/BoxSO.json in the content folder), or nullptr (logged).
    static std::unique_ptr<BoxSO> LoadBuiltIn();

private:
    const ChapterRandomItemConfig* CurrentChapter() const;
};

}  // namespace Vexor::Drivora
