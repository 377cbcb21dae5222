#pragma once
// Blueprint fragments, from which rims, wings and cars are built in the factory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "items/ERarity.h"
#include "items/EquipmentConfigs.h"
#include "items/ItemConfig.h"

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace Vexor::Drivora2 {

/// What the factory needs to build a product from its blueprint.
class IBlueprintBuildable {
public:
    virtual ~IBlueprintBuildable() = default;
    /// The currency a build costs.
    virtual OtherModules::Inventory::ItemData BuildPrice() const = 0;
    /// The materials a build needs.
    virtual std::vector<OtherModules::Inventory::ItemData> RequireMaterials() const = 0;
    /// The fragments a build needs.
    virtual OtherModules::Inventory::ItemData RequireBlueprint() const = 0;
    /// True when the product still has to be built.
    virtual bool NeedCheckBuild() const = 0;
    /// Build minutes; -1 completes the build at once.
    virtual float BuildTime() const = 0;
    /// Hands the built product to the player.
    virtual void Unlock(const std::string& position) = 0;
    /// True when the player has the product.
    virtual bool IsOwned() const = 0;
    /// The product's name in analytics.
    virtual std::string GetBuildItemName() const = 0;
};

/// The blueprint of a rim or a wing: every member comes from its product, found in the rim or
/// wing catalogue; without a product (logged) each answers empty.
class PartBlueprintConfig : public OtherModules::Inventory::ItemConfig, public IBlueprintBuildable {
public:
    using ItemConfig::ItemConfig;
    /// The product's rarity.
    ERarity Rarity() const;
    OtherModules::Inventory::ItemData BuildPrice() const override;
    std::vector<OtherModules::Inventory::ItemData> RequireMaterials() const override;
    OtherModules::Inventory::ItemData RequireBlueprint() const override;
    /// The product is not unlocked.
    bool NeedCheckBuild() const override;
    /// -1: at once.
    float BuildTime() const override { return -1.0f; }
    /// The product's Unlock, then the inventory is saved.
    void Unlock(const std::string& position) override;
    /// The product is unlocked.
    bool IsOwned() const override;
    /// "wheel-" or "wing-" and the product id.
    std::string GetBuildItemName() const override;

protected:
    /// The product, or nullptr with the error logged.
    CarPartConfig* Product() const;
    /// The product's id.
    virtual std::int32_t ProductId() const = 0;
    /// The product when the catalogue holds it, else nullptr.
    virtual CarPartConfig* FindProduct() const = 0;
    /// "wheel" or "wing".
    virtual const char* ProductKind() const = 0;
};

/// The blueprint of a rim.
class WheelBlueprintConfig : public PartBlueprintConfig {
public:
    std::int32_t WheelId = 0;  // the rim it builds

    using PartBlueprintConfig::PartBlueprintConfig;
    /// After the base keys: "buildId" into WheelId.
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
    void ReadAsset(const Engine::Json& asset) override;

protected:
    std::int32_t ProductId() const override { return WheelId; }
    CarPartConfig* FindProduct() const override;
    const char* ProductKind() const override { return "wheel"; }
};

/// The blueprint of a wing.
class WingSpoilerBlueprintConfig : public PartBlueprintConfig {
public:
    std::int32_t wingId = 0;  // the wing it builds

    using PartBlueprintConfig::PartBlueprintConfig;
    /// After the base keys: "buildId" into wingId.
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
    void ReadAsset(const Engine::Json& asset) override;

protected:
    std::int32_t ProductId() const override { return wingId; }
    CarPartConfig* FindProduct() const override;
    const char* ProductKind() const override { return "wing"; }
};

/// The blueprint of a car: every member comes from the car's catalogue entry.
class CarBlueprintConfig : public OtherModules::Inventory::ItemConfig, public IBlueprintBuildable {
public:
    std::int32_t carID = 0;  // the car it builds

    using ItemConfig::ItemConfig;
    /// The rarity of the car's tier row.
    ERarity Rarity() const;
    OtherModules::Inventory::ItemData BuildPrice() const override;
    std::vector<OtherModules::Inventory::ItemData> RequireMaterials() const override;
    OtherModules::Inventory::ItemData RequireBlueprint() const override;
    /// The car's local record is locked.
    bool NeedCheckBuild() const override;
    /// The car's build minutes.
    float BuildTime() const override;
    /// Nothing: a built car is granted with UnlockAsync.
    void Unlock(const std::string& position) override {}
    /// The player owns the car.
    bool IsOwned() const override;
    /// "car-" and the car id.
    std::string GetBuildItemName() const override;
    /// Grants the car ("buyCar" type 3); OnSuccess once granted, else the common error notice.
    void UnlockAsync(const std::string& position, std::function<void()> OnSuccess);
    /// After the base keys: "buildId" into carID.
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
    void ReadAsset(const Engine::Json& asset) override;

private:
    Vexor::Drivora::SpecificCarSO* Car() const;
};

}  // namespace Vexor::Drivora2
