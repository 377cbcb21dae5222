#pragma once
// Random reward items: items the player never holds. Claiming one resolves each unit into a
// concrete item (a blueprint fragment, a decal, a pattern, a wing, an outfit, a material or a
// consumable), grants it and reports what was granted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/CarEnums.h"
#include "items/ERarity.h"
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

/// The base of the random kinds: a claim resolves and grants unit by unit (the inner grants
/// without notification, with the claim's position), and a spend does nothing.
class RandomItemConfig : public OtherModules::Inventory::ItemConfig {
public:
    using ItemConfig::ItemConfig;
    /// Resolves and grants `amount` units; what was granted, in order.
    std::vector<OtherModules::Inventory::ItemData> Claim(std::int64_t amount, bool withNotify, const std::string& position) override;
    /// Nothing: a random item is never held.
    void Remove(std::int64_t amount, bool withNotify) override {}

protected:
    /// Resolves and grants one unit; what it granted, or nothing.
    virtual std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) = 0;
};

/// A random kind searched by rarity: `Rarity` first, then each of `OtherRarities` in order; a
/// unit that finds nothing claims `returnItem` instead, unless it is empty.
class RandomRarityItemConfig : public RandomItemConfig {
public:
    ERarity Rarity = ERarity::None;
    std::vector<ERarity> OtherRarities;
    OtherModules::Inventory::ItemData returnItem;  // the fallback; empty means none

    using RandomItemConfig::RandomItemConfig;
    /// The localised name of `Rarity` in the rarity table.
    std::string GetName() const;
    void ReadAsset(const Engine::Json& asset) override;

protected:
    /// The first rarity of the search for which `find` finds something, or nullptr.
    template <typename Find>
    auto Search(Find find) const -> decltype(find(Rarity)) {
        if (auto found = find(Rarity)) return found;
        for (ERarity rarity : OtherRarities)
            if (auto found = find(rarity)) return found;
        return {};
    }
};

/// One unit: a blueprint fragment of a rim not owned whose blueprint is not complete.
class RandomWheelBlueprintConfig : public RandomRarityItemConfig {
public:
    using RandomRarityItemConfig::RandomRarityItemConfig;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: a blueprint fragment of a wing not owned whose blueprint is not complete.
class RandomWingBlueprintConfig : public RandomRarityItemConfig {
public:
    using RandomRarityItemConfig::RandomRarityItemConfig;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: a wing found as for the wing blueprint, granted itself.
class RandomWingConfig : public RandomRarityItemConfig {
public:
    using RandomRarityItemConfig::RandomRarityItemConfig;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: an outfit not unlocked, unlocked by the garage.
class RandomWardrobeConfig : public RandomRarityItemConfig {
public:
    using RandomRarityItemConfig::RandomRarityItemConfig;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: a pattern not unlocked, claimed itself; no fallback (a unit may yield nothing).
class RandomPatternConfig : public RandomRarityItemConfig {
public:
    using RandomRarityItemConfig::RandomRarityItemConfig;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: a decal (first with `decalProbability` percent) or a pattern, the other kind when
/// the first finds none.
class RandomEquipmentCarConfig : public RandomRarityItemConfig {
public:
    std::vector<std::int32_t> NeedFilters;  // decal filter ids
    float decalProbability = 80.0f;         // percent

    using RandomRarityItemConfig::RandomRarityItemConfig;
    void ReadAsset(const Engine::Json& asset) override;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: a blueprint fragment of a shop car of one of `tiers` (then of `otherTiers` in
/// order) that the player neither owns nor holds every fragment of.
class RandomCarBlueprintConfig : public RandomItemConfig {
public:
    ERarity Rarity = ERarity::None;  // shown by its cell only
    std::vector<Vexor::Drivora::ETier> tiers;
    std::vector<Vexor::Drivora::ETier> otherTiers;
    OtherModules::Inventory::ItemData returnItem;  // the fallback; empty means none

    using RandomItemConfig::RandomItemConfig;
    /// The localised "key_Class", then " " and each tier's member name, ", " between them.
    std::string GetName() const;
    void ReadAsset(const Engine::Json& asset) override;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: +1 of a material drawn from the current chapter's material table.
class RandomChapterMaterialConfig : public RandomItemConfig {
public:
    using RandomItemConfig::RandomItemConfig;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// One unit: +1 of a consumable drawn from the current chapter's consumable table.
class RandomChapterConsummerConfig : public RandomItemConfig {
public:
    using RandomItemConfig::RandomItemConfig;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override;
};

/// The whole claim at once: an even chance of the current chapter's material or consumable
/// table, and the drawn item in the claimed amount.
class RandomStoryReward : public RandomItemConfig {
public:
    std::vector<std::int32_t> consumerItemIDs;  // not read by the game

    using RandomItemConfig::RandomItemConfig;
    /// Claims the drawn item's `amount` through its own configuration (withNotify and position
    /// passed on); one entry, or none when nothing is drawn.
    std::vector<OtherModules::Inventory::ItemData> Claim(std::int64_t amount, bool withNotify, const std::string& position) override;
    void ReadAsset(const Engine::Json& asset) override;

protected:
    std::optional<OtherModules::Inventory::ItemData> ClaimUnit(const std::string& position) override { return std::nullopt; }
};

}  // namespace Vexor::Drivora2
