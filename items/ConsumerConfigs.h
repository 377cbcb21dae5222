#pragma once
// Consumables sold for currency: box keys, envelopes and crafting materials.
#include <vector>

#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

/// A consumable sold for currency; its prices list diamonds first and, when cash is allowed, cash.
class IConsumerConfig {
public:
    virtual ~IConsumerConfig() = default;
    /// True when cash may pay for it.
    virtual bool CanBuyByCash() const = 0;
    virtual void SetCanBuyByCash(bool value) = 0;
    /// The prices.
    virtual const std::vector<OtherModules::Inventory::ItemData>& BuyPrices() const = 0;
    virtual void SetBuyPrices(std::vector<OtherModules::Inventory::ItemData> prices) = 0;
};

/// The authored consumable: both fields come from the content.
class ConsumerItemConfig : public OtherModules::Inventory::ItemConfig, public IConsumerConfig {
public:
    bool canBuyByCash = false;
    std::vector<OtherModules::Inventory::ItemData> buyPrices;

    using ItemConfig::ItemConfig;
    bool CanBuyByCash() const override { return canBuyByCash; }
    void SetCanBuyByCash(bool value) override { canBuyByCash = value; }
    const std::vector<OtherModules::Inventory::ItemData>& BuyPrices() const override { return buyPrices; }
    void SetBuyPrices(std::vector<OtherModules::Inventory::ItemData> prices) override { buyPrices = std::move(prices); }
    /// Also reads "canBuyByCash" and "buyPrices".
    void ReadAsset(const Engine::Json& asset) override;
};

/// Box keys (10103).
class KeyConfig : public ConsumerItemConfig {
public:
    using ConsumerItemConfig::ConsumerItemConfig;
};

/// Envelopes (10104), the live-event currency.
class EnvelopeConfig : public ConsumerItemConfig {
public:
    using ConsumerItemConfig::ConsumerItemConfig;
};

/// A crafting material (metal, paint, experience cards); the backend sets its prices.
class MaterialConfig : public ConsumerItemConfig {
public:
    using ConsumerItemConfig::ConsumerItemConfig;
    /// After the base keys: "canBuyByCash", then the prices [(10102, "buyDiamond")], with
    /// (10101, "buyCash") second when cash is allowed.
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
};

}  // namespace Vexor::Drivora2
