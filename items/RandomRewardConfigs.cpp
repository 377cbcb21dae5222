/*
 * Turns random reward items into concrete ones at the moment they are claimed. The shared Claim
 * runs ClaimUnit once per unit; a unit picks from a catalogue, the box table or the equipment
 * pickers and grants the pick through the server cart, its own Claim or the outfit unlock. When
 * nothing is found, some kinds claim their returnItem instead and the others grant nothing.
 * RandomStoryReward replaces Claim itself and draws once for the whole amount. The returned list
 * holds the concrete items, not the random item that was claimed.
 */
#include "items/RandomRewardConfigs.h"

#include "core/base/RandomHelper.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"
#include "items/BoxSO.h"
#include "items/CarListQueries.h"
#include "items/EquipmentCatalogues.h"
#include "items/ItemDatabase.h"
#include "items/ItemInventory.h"
#include "items/ports/Garage.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::IItemConfig;
using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using Vexor::Drivora::ETier;
using Vexor::Lib::Helper::RandomHelper;

namespace {

/// Queues +1 of `id` in the server cart (the item's own Claim is not called); returns (id, 1).
ItemData GrantOne(std::int32_t id) {
    ItemInventory::Instance().AddWSCart(id, 1);
    return {id, 1};
}

/// Claims one unit of a found configuration through its own Claim; returns (its id, 1).
ItemData ClaimOne(IItemConfig& config, const std::string& position) {
    config.Claim(1, false, position);
    return {config.Id(), 1};
}

const Vexor::Drivora::BoxSO* BoxTable() {
    const Vexor::Drivora::BoxSO* table = Vexor::Drivora::BoxSO::Instance();
    // Logged here, so callers only have to handle the null result.
    if (!table) Engine::Log::Error("[RandomReward] no box table is loaded; the chapter tables draw nothing");
    return table;
}

template <typename Catalogue>
const Catalogue* Catalog(const char* what) {
    const Catalogue* catalogue = Catalogue::Instance();
    if (!catalogue) Engine::Log::Error("[RandomReward] no {0} catalogue is loaded", what);
    return catalogue;
}

/// A random shop car of `tier` that the player neither owns nor holds every fragment of.
Vexor::Drivora::SpecificCarSO* RandomCarOfTier(const Vexor::Drivora::CarConfigSO& catalogue, ETier tier) {
    // Reads from the inside out: all cars, those of the tier, then without owned ones, then
    // without those whose blueprints are complete, and last only the Shop type.
    GetListCarByOwnedType query(
        std::make_unique<GetListCarNotFullBlueprint>(std::make_unique<GetListCarIgnoreOwned>(
            std::make_unique<GetListCarByTier>(std::make_unique<GetAllListCar>(catalogue), std::vector<ETier>{tier}))),
        std::vector<Vexor::Drivora::EOwnedType>{Vexor::Drivora::EOwnedType::Shop});
    const std::optional<CarList> cars = query.Get();
    // A missing list and a failed pick both end as nullptr, on which RandomCarBlueprintConfig
    // moves on to its next tier.
    return cars ? RandomHelper::RandomInCollection(*cars).value_or(nullptr) : nullptr;
}

/// Claims a unit's fallback (no notification, the unit's position) and returns it; nothing for
/// an empty fallback or one the catalogue does not hold (logged: nothing would be granted).
std::optional<ItemData> ClaimFallback(const ItemData& returnItem, std::int32_t ownerId, const std::string& position) {
    // An empty fallback leaves quietly, ahead of the catalogue check that logs an error.
    if (returnItem.IsEmpty()) return std::nullopt;
    if (!returnItem.ItemConfig()) {
        Engine::Log::Error("[RandomReward] item {0}: the fallback item {1} is not in the catalogue; nothing is granted", ownerId,
                           returnItem.i);
        return std::nullopt;
    }
    returnItem.Claim(false, position);
    // Reports the fallback's full amount: with a fallback amount of 50, one failed unit returns
    // 50, while a successful pick returns 1.
    return ItemData(returnItem.i, returnItem.a);
}

void ReadRarities(const Engine::Json& asset, ERarity& rarity, std::vector<ERarity>& others, ItemData* returnItem) {
    AssetFields::Read(asset, "Rarity", rarity);
    AssetFields::Read(asset, "OtherRarities", others);
    // A null returnItem skips this field, for a caller that has no fallback to fill.
    if (returnItem) AssetFields::Read(asset, "returnItem", *returnItem);
}

}  // namespace

// The notify flag is ignored: ClaimUnit receives the position alone.
std::vector<ItemData> RandomItemConfig::Claim(std::int64_t amount, bool, const std::string& position) {
    std::vector<ItemData> granted;
    // A unit that grants nothing adds no entry, and equal picks are not merged: 3 units may return
    // two entries of the same id with 1 each. An amount of 0 or less returns an empty list.
    for (std::int64_t unit = 0; unit < amount; ++unit)
        if (const std::optional<ItemData> item = ClaimUnit(position)) granted.push_back(*item);
    return granted;
}

void RandomRarityItemConfig::ReadAsset(const Engine::Json& asset) {
    RandomItemConfig::ReadAsset(asset);
    ReadRarities(asset, Rarity, OtherRarities, &returnItem);
}

std::optional<ItemData> RandomWheelBlueprintConfig::ClaimUnit(const std::string& position) {
    const CarRimSO* rims = Catalog<CarRimSO>("rim");
    // Without the catalogue the search is skipped, and the unit still reaches its fallback.
    const WheelConfig* rim = rims ? Search([&](ERarity r) { return rims->GetRandomRim(r, false, true, true); }) : nullptr;
    // The rim only decides which blueprint is given: the cart gets the item named in
    // BlueprintRequire, not the rim.
    if (rim) return GrantOne(rim->BlueprintRequire.i);
    return ClaimFallback(returnItem, id, position);
}

std::optional<ItemData> RandomWingBlueprintConfig::ClaimUnit(const std::string& position) {
    const WingSpoilerSO* wings = Catalog<WingSpoilerSO>("wing");
    const WingSpoilerConfig* wing = wings ? Search([&](ERarity r) { return wings->GetRandomWing(r, false, true, true); }) : nullptr;
    if (wing) return GrantOne(wing->BlueprintRequire.i);
    return ClaimFallback(returnItem, id, position);
}

std::optional<ItemData> RandomWingConfig::ClaimUnit(const std::string& position) {
    const WingSpoilerSO* wings = Catalog<WingSpoilerSO>("wing");
    const WingSpoilerConfig* wing = wings ? Search([&](ERarity r) { return wings->GetRandomWing(r, false, true, true); }) : nullptr;
    // The search is the same as for the wing blueprint, but here the wing itself is granted.
    if (wing) return GrantOne(wing->id);
    return ClaimFallback(returnItem, id, position);
}

std::optional<ItemData> RandomWardrobeConfig::ClaimUnit(const std::string& position) {
    IEquipmentPickers& pickers = IEquipmentPickers::Current();
    if (const std::optional<std::int32_t> outfit = Search([&](ERarity r) { return pickers.RandomOutfit(r); })) {
        // Outfits are unlocked through the pickers port, not queued in the server cart, and the
        // port gets the position as well.
        pickers.UnlockOutfit(*outfit, position);
        return ItemData(*outfit, 1);
    }
    return ClaimFallback(returnItem, id, position);
}

std::optional<ItemData> RandomPatternConfig::ClaimUnit(const std::string& position) {
    IEquipmentPickers& pickers = IEquipmentPickers::Current();
    if (IItemConfig* pattern = Search([&](ERarity r) { return pickers.GetRandomPattern(r); })) return ClaimOne(*pattern, position);
    // No fallback is claimed here, so a unit that finds no pattern is missing from the result.
    return std::nullopt;
}

void RandomEquipmentCarConfig::ReadAsset(const Engine::Json& asset) {
    RandomRarityItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "NeedFilters", NeedFilters);
    AssetFields::Read(asset, "decalProbability", decalProbability);
}

std::optional<ItemData> RandomEquipmentCarConfig::ClaimUnit(const std::string& position) {
    IEquipmentPickers& pickers = IEquipmentPickers::Current();
    // Both searches are wrapped in lambdas so that the second runs only when the first finds
    // nothing.
    const auto decal = [&] { return Search([&](ERarity r) { return pickers.GetRandomDecal(r, NeedFilters); }); };
    const auto pattern = [&] { return Search([&](ERarity r) { return pickers.GetRandomPattern(r); }); };
    IItemConfig* found = nullptr;
    // The roll decides which kind is tried first, not which kind is allowed. The fallback is
    // claimed only after decals and patterns have both come up empty.
    if (RandomHelper::RandomWithProbability(decalProbability)) {
        found = decal();
        if (!found) found = pattern();
    } else {
        found = pattern();
        if (!found) found = decal();
    }
    if (found) return ClaimOne(*found, position);
    return ClaimFallback(returnItem, id, position);
}

void RandomCarBlueprintConfig::ReadAsset(const Engine::Json& asset) {
    RandomItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "Rarity", Rarity);
    AssetFields::Read(asset, "tiers", tiers);
    AssetFields::Read(asset, "otherTiers", otherTiers);
    AssetFields::Read(asset, "returnItem", returnItem);
}

std::optional<ItemData> RandomCarBlueprintConfig::ClaimUnit(const std::string& position) {
    const Vexor::Drivora::CarConfigSO* catalogue = Catalog<Vexor::Drivora::CarConfigSO>("car");
    Vexor::Drivora::SpecificCarSO* car = nullptr;
    if (catalogue) {
        // One attempt per entry of `tiers`, each a uniform pick among the tiers not tried yet.
        std::vector<ETier> tried;
        for (std::size_t attempt = 0; attempt < tiers.size() && !car; ++attempt) {
            const std::optional<ETier> tier = RandomHelper::RandomInCollection(tiers, tried);
            // Ends the attempts early when tiers repeats a value: with the same tier listed twice,
            // the second attempt has no untried tier left.
            if (!tier) break;
            car = RandomCarOfTier(*catalogue, *tier);
            tried.push_back(*tier);
        }
        // The second list is tried in its written order, not at random, and only when no tier of
        // the first gave a car.
        for (std::size_t i = 0; i < otherTiers.size() && !car; ++i) car = RandomCarOfTier(*catalogue, otherTiers[i]);
    }
    if (car) return GrantOne(car->CarsConfig.Blueprint.i);
    return ClaimFallback(returnItem, id, position);
}

std::optional<ItemData> RandomChapterMaterialConfig::ClaimUnit(const std::string&) {
    const Vexor::Drivora::BoxSO* table = BoxTable();
    const std::optional<ItemData> drawn = table ? table->RandomChapterMaterialItem() : std::nullopt;
    // Takes the id alone and drops the drawn amount; for boxes, the quantity comes from the number
    // of draws that KeyBoxConfig's GetAmount sets.
    if (drawn) return GrantOne(drawn->i);
    return std::nullopt;
}

std::optional<ItemData> RandomChapterConsummerConfig::ClaimUnit(const std::string&) {
    const Vexor::Drivora::BoxSO* table = BoxTable();
    const std::optional<ItemData> drawn = table ? table->RandomChapterConsummerItem() : std::nullopt;
    if (drawn) return GrantOne(drawn->i);
    return std::nullopt;
}

std::vector<ItemData> RandomStoryReward::Claim(std::int64_t amount, bool withNotify, const std::string& position) {
    const Vexor::Drivora::BoxSO* table = BoxTable();
    if (!table) return {};
    // An even split: a roll of 12.5 draws from the materials, one of 73 from the consummers.
    const bool material = RandomHelper::RandomInRange(0.0f, 100.0f) < 50.0f;
    const std::optional<ItemData> drawn = material ? table->RandomChapterMaterialItem() : table->RandomChapterConsummerItem();
    // An empty draw does not switch to the other table.
    if (!drawn) return {};
    // One draw covers the whole amount: claiming 5 gives (id, 5) of a single item, where the
    // shared Claim would make five separate picks.
    const ItemData reward(drawn->i, amount);
    // Checked before claiming, so the result does not name an item that the catalogue lacks.
    if (!reward.ItemConfig()) {
        Engine::Log::Error("[RandomReward] item {0}: the drawn item {1} is not in the catalogue; nothing is granted", id, reward.i);
        return {};
    }
    reward.Claim(withNotify, position);
    return {reward};
}

void RandomStoryReward::ReadAsset(const Engine::Json& asset) {
    RandomItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "consumerItemIDs", consumerItemIDs);
}

}  // namespace Vexor::Drivora2
