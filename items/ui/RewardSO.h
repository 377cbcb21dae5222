#pragma once
// The rarity presentation table: each rarity's card picture, colour and localised name.
#include <memory>
#include <string>
#include <vector>

#include "core/base/SingletonDataAsset.h"
#include "engine/math/Color.h"
#include "engine/platform/Json.h"
#include "items/ERarity.h"

namespace Vexor::Drivora::Reward {

/// The presentation of one rarity.
struct RarityConfig {
    ERarity Rarity = ERarity::None;
    std::string spriteRarity;            // the card background picture
    std::string spriteRarityHorizontal;  // its wide variant
    Engine::Color Color = Engine::Color::black;
    std::string name;  // localisation key of the rarity's name
    Engine::Color nameColor = Engine::Color::black;
};

/// The rarity table asset; each look-up takes the first record of the rarity.
class RewardSO : public Vexor::Lib::SingletonDataAsset<RewardSO> {
public:
    /// The name of the built-in asset.
    static constexpr const char* AssetName = "RewardSO";

    std::vector<RarityConfig> Array_Rarities;

    /// The card picture, "" without a record.
    std::string GetRaritySprite(ERarity rarity) const;
    /// The colour, black without a record.
    Engine::Color GetRarityColor(ERarity rarity) const;
    /// The localised name, "null name" without a record.
    std::string GetRarityName(ERarity rarity) const;
    /// The name's colour, black without a record.
    Engine::Color GetRarityNameColor(ERarity rarity) const;

    /// Reads {"Array_Rarities": [...]} (colours as [r, g, b, a]); throws JsonFieldError when malformed.
    static std::unique_ptr<RewardSO> FromJson(const Engine::Json& asset);
    /// The built-in asset (resources/RewardSO.json in the content folder), or nullptr (logged).
    static std::unique_ptr<RewardSO> LoadBuiltIn();

private:
    const RarityConfig* Find(ERarity rarity) const;
};

}  // namespace Vexor::Drivora::Reward
