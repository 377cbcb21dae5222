#pragma once
// Key boxes: loot boxes opened with box keys (or free on a timer) whose rolls draw weighted
// entries, with a pity counter that forces a chosen entry after a run of draws without it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/account/BoxSaveData.h"
#include "core/base/RandomHelper.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Json.h"
#include "items/ItemConfig.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// One key box, authored in the content; its saved state is the misc record's, by position.
class KeyBoxConfig {
public:
    /// One entry of a roll: its item and percentage weight per unlocked chapter.
    class ItemProbability : public Vexor::Lib::Helper::IProbability {
    public:
        std::vector<OtherModules::Inventory::ItemData> Items;  // per unlocked chapter
        std::vector<int> probabilities;                        // percent, per unlocked chapter

        /// The weight at the unlocked chapter, clamped to the last element (0 without any).
        int GetProbabilities() const override;
        /// The item at the unlocked chapter, clamped to the last element (empty without any).
        OtherModules::Inventory::ItemData GetItem() const;
    };

    /// One drop table, drawn GetAmount times.
    class RollConfig {
    public:
        std::vector<ItemProbability> ItemProbabilities;  // in draw order
        int EnsureLuckyNumber = -1;                      // the pity length; -1 switches it off
        int EnsureItemIndex = -1;                        // the entry the pity forces
        bool UseWoodData = false;                        // the draw count is the box table's wood number of the kind
        bool UseItemData = false;                        // the draw count is the first entry's amount
        RollData* rollData = nullptr;                    // the saved counter while its box opens

        /// GetAmount draws, each one place of (item id, 1); a draw that finds no entry (weights
        /// below 100) leaves its place out with a warning.
        std::vector<OtherModules::Inventory::ItemData> Open();
        /// The draw count, chosen by the kind of `item` (the first entry's item).
        int GetAmount(const OtherModules::Inventory::ItemData& item) const;
        /// (item id, 1).
        static OtherModules::Inventory::ItemData GetReward(const OtherModules::Inventory::ItemData& item) { return {item.i, 1}; }
        /// Attaches the saved counter (nullptr: the roll's own).
        void SetRollData(RollData* data) { rollData = data; }

    private:
        /// The entry of a weighted draw, or nullptr.
        const ItemProbability* Draw() const;
        RollData& Counter() { return rollData ? *rollData : unsaved; }
        RollData unsaved;  // the counter while no saved one is attached
    };

    int BoxId = 0;        // picks the result popup's decorations
    std::string BoxName;  // localisation keys
    std::string SmallDescription;
    std::string LongDescription;
    std::string spIcon;  // sprite names
    std::string spBackground, spBGTop, spBGLeft, spBoxlid, spBox, spEff;
    std::array<std::string, 6> spEffs;                        // spEff1 to spEff6
    std::string OpenAnimName;                                 // not read by the game
    float FreeTime = -1.0f;                                   // hours between free openings; 0 or less: never free
    std::vector<OtherModules::Inventory::ItemData> NeedKeys;  // key cost per current chapter
    std::vector<RollConfig> Rolls;                            // drawn in order

    /// The key cost at the current chapter (clamped to the last, logged), or nothing without costs.
    std::optional<OtherModules::Inventory::ItemData> NeedKey() const;
    /// True when FreeTime is above 0 and the trusted time has reached the saved free time.
    bool HasOpenFree() const;
    /// When the box is next free; the date-time default without a saved state.
    Engine::DateTime ReadyTime() const;
    /// The draws of every roll in order; before the box tutorial is done the box table's tutorial
    /// rewards instead, drawing nothing. Neither pays nor grants; the changed counters are saved.
    std::vector<OtherModules::Inventory::ItemData> Open();
    /// Restarts the free timer: free again FreeTime hours from now; saved at once.
    void ResetFreeClaim();
    /// The saved state, or nullptr for a box the box table lacks.
    KeyBoxData* BoxData() const;

    /// Reads the authored fields; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

/// The item kind of a key box; it keeps the base item behaviour.
class BoxConfig : public OtherModules::Inventory::ItemConfig {
public:
    const KeyBoxConfig* Box = nullptr;  // not read by the game

    using ItemConfig::ItemConfig;
};

}  // namespace Vexor::Drivora2
