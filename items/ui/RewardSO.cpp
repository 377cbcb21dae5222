/*
 * Answers look-ups of a rarity's picture, colours and name from a table read out of JSON, and
 * builds the display names of two random reward kinds. The four getters all go through Find, and
 * each has its own fallback when no record matches. FromJson fills the table one row at a time,
 * and LoadBuiltIn hands it to the shared asset loader as the parser. GetName of the rarity kind
 * uses the shared table instance, so its text depends on that table being available.
 */
#include "items/ui/RewardSO.h"

#include "core/base/EnumNames.h"
#include "core/text/Localization.h"
#include "items/AssetFields.h"
#include "items/RandomRewardConfigs.h"

namespace Vexor::Drivora::Reward {

using Vexor::Drivora2::AssetFields;
using Vexor::Drivora2::JsonFields;

namespace {

// An absent key leaves the colour as it was, which for a new record is black. All four numbers are
// gathered before the assignment, so a throw on the third one does not leave a half-changed
// colour.
void ReadColor(const Engine::Json& row, std::string_view key, Engine::Color& colour) {
    if (!JsonFields::Has(row, key)) return;
    const Engine::Json& values = JsonFields::Array(row, key);
    if (values.size() != 4) throw Vexor::Drivora2::JsonFieldError("\"" + std::string(key) + "\" is not [r, g, b, a]");
    float parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!values[i].is_number()) throw Vexor::Drivora2::JsonFieldError("\"" + std::string(key) + "\" is not [r, g, b, a]");
        parts[i] = values[i].get<float>();
    }
    colour = {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

// The result points into Array_Rarities, so it must not be kept across a change to that vector.
const RarityConfig* RewardSO::Find(ERarity rarity) const {
    for (const RarityConfig& record : Array_Rarities)
        if (record.Rarity == rarity) return &record;
    return nullptr;
}

std::string RewardSO::GetRaritySprite(ERarity rarity) const {
    const RarityConfig* record = Find(rarity);
    return record ? record->spriteRarity : std::string();
}

Engine::Color RewardSO::GetRarityColor(ERarity rarity) const {
    const RarityConfig* record = Find(rarity);
    return record ? record->Color : Engine::Color::black;
}

std::string RewardSO::GetRarityName(ERarity rarity) const {
    const RarityConfig* record = Find(rarity);
    return record ? Localization::GetContentOfKey(record->name) : std::string("null name");
}

Engine::Color RewardSO::GetRarityNameColor(ERarity rarity) const {
    const RarityConfig* record = Find(rarity);
    return record ? record->nameColor : Engine::Color::black;
}

std::unique_ptr<RewardSO> RewardSO::FromJson(const Engine::Json& asset) {
    auto table = std::make_unique<RewardSO>();
    for (const Engine::Json& row : AssetFields::Elements(asset, "Array_Rarities")) {
        // The reference is good only until the next emplace_back, which may move the records; it
        // is taken afresh for each row.
        RarityConfig& record = table->Array_Rarities.emplace_back();
        AssetFields::Read(row, "Rarity", record.Rarity);
        AssetFields::Read(row, "spriteRarity", record.spriteRarity);
        AssetFields::Read(row, "spriteRarityHorizontal", record.spriteRarityHorizontal);
        ReadColor(row, "Color", record.Color);
        AssetFields::Read(row, "name", record.name);
        ReadColor(row, "nameColor", record.nameColor);
    }
    return table;
}

std::unique_ptr<RewardSO> RewardSO::LoadBuiltIn() { return AssetFields::LoadBuiltIn<RewardSO>(AssetName, "[Reward]", FromJson); }

}  // namespace Vexor::Drivora::Reward

namespace Vexor::Drivora2 {

// The random kinds' display names need the string table, which only the screens link.

std::string RandomRarityItemConfig::GetName() const {
    const Vexor::Drivora::Reward::RewardSO* table = Vexor::Drivora::Reward::RewardSO::Instance();
    return table ? table->GetRarityName(Rarity) : std::string("null name");
}

std::string RandomCarBlueprintConfig::GetName() const {
    std::string name = Localization::GetContentOfKey("key_Class");
    // Two tiers give the class word, a space, the first name, a comma, a space and the second
    // name. Comparing i + 1 with the size keeps a comma off the last one; an empty list gives the
    // class word alone.
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        name += " " + std::string(Vexor::Utilities::EnumName(tiers[i]));
        if (i + 1 < tiers.size()) name += ",";
    }
    return name;
}

}  // namespace Vexor::Drivora2
