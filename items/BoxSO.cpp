/*
 * Loads the box table from its JSON asset and draws random items for the current story chapter. A
 * draw goes from BoxSO to the chapter's tables, picked by the story progress, and then to
 * DrawTable, which makes the weighted choice. An empty result passes back up unchanged, so callers
 * must be ready for no item.
 */
#include "items/BoxSO.h"

#include "app/scenes/ports/StoryProgress.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"

namespace Vexor::Drivora {

using OtherModules::Inventory::ItemData;
using Vexor::Drivora2::AssetFields;
using Vexor::Drivora2::JsonFields;

namespace {

// Passes pointers into the table to the random helper, so no entry is copied, and the table must
// stay unchanged until the drawn entry has been read. The result carries both the id and the
// amount of that entry.
std::optional<ItemData> DrawTable(const std::vector<FloatItemProbability>& table) {
    std::vector<const FloatItemProbability*> entries;
    for (const FloatItemProbability& entry : table) entries.push_back(&entry);
    const FloatItemProbability* drawn = Vexor::Lib::Helper::RandomHelper::RandomWithFloatProbability(entries);
    if (!drawn) return std::nullopt;
    return ItemData(drawn->Item.i, drawn->Item.a);
}

std::vector<FloatItemProbability> ReadTable(const Engine::Json& chapter, std::string_view key) {
    std::vector<FloatItemProbability> table;
    for (const Engine::Json& row : AssetFields::Elements(chapter, key)) {
        // The reference is good until the next emplace_back may move the vector's storage, so each
        // row is filled completely before the next one is added.
        FloatItemProbability& entry = table.emplace_back();
        AssetFields::Read(row, "Item", entry.Item);
        AssetFields::Read(row, "probability", entry.probability);
    }
    return table;
}

}  // namespace

std::optional<ItemData> ChapterRandomItemConfig::RandomChapterMaterialItem() const { return DrawTable(MaterialItemProbabilities); }

std::optional<ItemData> ChapterRandomItemConfig::RandomChapterConsummerItem() const { return DrawTable(ConsummerItemProbabilities); }

const ChapterRandomItemConfig* BoxSO::CurrentChapter() const {
    const int chapter = Vexor::Drivora2::IStoryProgress::Current().GetCurrentChapterIndex();
    // The negative test comes first because a negative index cast to size_t would become huge.
    // With 5 configured chapters, indices 0 to 4 pass and 5 is logged and gives nullptr.
    if (chapter < 0 || chapter >= static_cast<int>(ChapterRandomItemConfigs.size())) {
        Engine::Log::Error("Out of range");
        return nullptr;
    }
    return &ChapterRandomItemConfigs[static_cast<std::size_t>(chapter)];
}

// An empty result has two causes: the chapter has no tables, which CurrentChapter logs, or the
// draw hit no entry, which is not logged here.
std::optional<ItemData> BoxSO::RandomChapterMaterialItem() const {
    const ChapterRandomItemConfig* chapter = CurrentChapter();
    return chapter ? chapter->RandomChapterMaterialItem() : std::nullopt;
}

std::optional<ItemData> BoxSO::RandomChapterConsummerItem() const {
    const ChapterRandomItemConfig* chapter = CurrentChapter();
    return chapter ? chapter->RandomChapterConsummerItem() : std::nullopt;
}

std::unique_ptr<BoxSO> BoxSO::FromJson(const Engine::Json& asset) {
    // If a read below throws, the unique_ptr frees the partly filled table and the caller gets
    // none of it.
    auto table = std::make_unique<BoxSO>();
    for (const Engine::Json& box : AssetFields::Elements(asset, "KeyBoxConfigs"))
        table->KeyBoxConfigs.emplace_back(std::make_unique<Vexor::Drivora2::KeyBoxConfig>())->ReadAsset(box);
    for (const Engine::Json& chapter : AssetFields::Elements(asset, "ChapterRandomItemConfigs"))
        table->ChapterRandomItemConfigs.push_back(
            {ReadTable(chapter, "MaterialItemProbabilities"), ReadTable(chapter, "ConsummerItemProbabilities")});
    AssetFields::Read(asset, "MaterialNumber", table->MaterialNumber);
    AssetFields::Read(asset, "ConsummerNumber", table->ConsummerNumber);
    AssetFields::Read(asset, "CarBlueprintNumber", table->CarBlueprintNumber);
    AssetFields::Read(asset, "WheelBlueprintNumber", table->WheelBlueprintNumber);
    AssetFields::Read(asset, "WingBlueprintNumber", table->WingBlueprintNumber);
    AssetFields::Read(asset, "WoodWingBlueprintNumber", table->WoodWingBlueprintNumber);
    AssetFields::Read(asset, "WoodWheelBlueprintNumber", table->WoodWheelBlueprintNumber);
    AssetFields::Read(asset, "WoodOutfitNumber", table->WoodOutfitNumber);
    AssetFields::Read(asset, "TutorialOpenRewards", table->TutorialOpenRewards);
    return table;
}

std::unique_ptr<BoxSO> BoxSO::LoadBuiltIn() { return AssetFields::LoadBuiltIn<BoxSO>(AssetName, "[KeyBox]", FromJson); }

}  // namespace Vexor::Drivora
