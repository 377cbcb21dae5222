#pragma once
// An amount of one item: an item id and a signed amount, saved and sent as {"i", "a"}.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/EventDispatcher.h"
#include "engine/platform/Json.h"

namespace OtherModules::Inventory {

class IItemConfig;

/// One amount of one item as screens and the typed bus see it.
class IItemData : public Vexor::Lib::Common::IEventParams {
public:
    virtual ~IItemData() = default;
    /// The item id.
    virtual std::int32_t Id() const = 0;
    /// The configuration's name, "" for an id the catalogue does not hold.
    virtual std::string Name() const = 0;
    /// The configuration's description, "" for an id the catalogue does not hold.
    virtual std::string Description() const = 0;
    /// The name of the configuration's small icon, "" for an id the catalogue does not hold.
    virtual std::string Icon() const = 0;
    /// The item's configuration, or nullptr.
    virtual IItemConfig* ItemConfig() const = 0;
    /// The amount.
    virtual std::int64_t Amount() const = 0;
    /// True for id 0 or an amount of 0 or less.
    virtual bool IsEmpty() const = 0;
};

/// An amount of one item; negative in a list of changes means a spend. Its configuration is
/// looked up in the catalogue on each use, so a catalogue loaded again is always the one read.
class ItemData : public IItemData {
public:
    std::int32_t i = 0;  // item id
    std::int64_t a = 0;  // amount

    /// Id 0, amount 0.
    static const ItemData Empty;

    ItemData() = default;
    /// `amount` of `itemId`.
    ItemData(std::int32_t itemId, std::int64_t amount) : i(itemId), a(amount) {}

    std::int32_t Id() const override { return i; }
    std::string Name() const override;
    std::string Description() const override;
    std::string Icon() const override;
    IItemConfig* ItemConfig() const override;
    std::int64_t Amount() const override { return a; }
    /// Sets the amount.
    void SetAmount(std::int64_t amount) { a = amount; }
    bool IsEmpty() const override { return i == 0 || a <= 0; }

    /// "<name> - <amount>".
    std::string ToString() const;
    /// "<id><amount>", nothing between them.
    std::string ToShortString() const;
    /// Adds to the amount.
    void Stack(std::int64_t amount);
    /// Subtracts from the amount, never below 0.
    void Destack(std::int64_t amount);

    /// Grants this amount through the configuration's Claim; what it returns, or nothing for an
    /// id the catalogue does not hold.
    std::vector<ItemData> Claim(bool withNotify, const std::string& position) const;
    /// Grants the amount times `multi`, rounded to the nearest integer (halves to even).
    void Claim(float multi, bool withNotify, const std::string& position) const;
    /// Spends this amount through the configuration's Remove.
    void Remove(bool withNotify) const;

    /// {"i": id, "a": amount}.
    Engine::Json ToJson() const;
    /// Reads {"i", "a"}; throws Vexor::Drivora2::JsonFieldError when either is missing or not an integer.
    static ItemData FromJson(const Engine::Json& value);

    bool operator==(const ItemData& other) const { return i == other.i && a == other.a; }
};

/// Operations on lists of amounts.
class ItemDataExtension {
public:
    /// Adds `item`'s amount to the first entry of its id, or appends a copy; `item` itself is
    /// never stored or changed. Returns `list`.
    static std::vector<ItemData>& AddItem(std::vector<ItemData>& list, const ItemData& item);
    /// AddItem of each of `newItems`, in order. Returns `list`.
    static std::vector<ItemData>& AddRangeItem(std::vector<ItemData>& list, const std::vector<ItemData>& newItems);
};

}  // namespace OtherModules::Inventory
