#pragma once
// What the rewards and their screens need of the tutorial, the story progress and the garage's
// look catalogues, which sit above the item code. Each is installed at start-up by the code that
// owns it; until then stand-ins count every tutorial as done, know chapter 0 only and find nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "items/ERarity.h"

namespace OtherModules::Inventory {
class IItemConfig;
}

namespace Vexor::Drivora2 {

/// The tutorials the item screens wait for or point at.
enum class TutorialKey : std::int32_t { Empty = 0, OpenBox = 3, MaintenanceCar = 103 };

/// The tutorial runner as the item code drives it.
class ITutorialController {
public:
    virtual ~ITutorialController() = default;
    /// True when tutorials are off, all are done, or one of `keys` is done. Stand-in: true.
    virtual bool CheckTutorialComplete(const std::vector<TutorialKey>& keys) { return true; }
    /// True when tutorials are off or one of the extra tutorials `keys` is done. Stand-in: true.
    virtual bool CheckExtraTutorialComplete(const std::vector<TutorialKey>& keys) { return true; }
    /// Points step `stepIndex` of tutorial `key` at `target`. Stand-in: nothing.
    virtual void AssignTarget(TutorialKey key, int stepIndex, Engine::GameObject* target) {}
    /// Shows the current step of tutorial `key` again. Stand-in: nothing.
    virtual void ShowCurrentStep(TutorialKey key) {}

    /// Installs the tutorial runner (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ITutorialController> tutorial);
    /// The installed runner, else the stand-in.
    static ITutorialController& Current();
};

/// The story progress's two chapter indexes.
class IStoryProgress {
public:
    virtual ~IStoryProgress() = default;
    /// The first chapter not completed, the last one when all are. Stand-in: 0.
    virtual int GetCurrentChapterIndex() { return 0; }
    /// The first chapter not completed, the chapter count when all are. Stand-in: 0.
    virtual int GetCurrentUnlockedChapterIndex() { return 0; }

    /// Installs the story progress (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IStoryProgress> story);
    /// The installed progress, else the stand-in.
    static IStoryProgress& Current();
};

/// The garage's decal, pattern and outfit catalogues, as the random rewards draw from them; each
/// pick is uniform among the candidates.
class IEquipmentPickers {
public:
    virtual ~IEquipmentPickers() = default;
    /// A decal of that rarity without an event key, not unlocked, whose filter ids share one with
    /// `needFilters`, or nullptr. Stand-in: nullptr.
    virtual OtherModules::Inventory::IItemConfig* GetRandomDecal(ERarity rarity, const std::vector<std::int32_t>& needFilters) {
        return nullptr;
    }
    /// A pattern of that rarity without an event key, not unlocked, or nullptr. Stand-in: nullptr.
    virtual OtherModules::Inventory::IItemConfig* GetRandomPattern(ERarity rarity) { return nullptr; }
    /// The id of an outfit of that rarity of either gender, not unlocked, or none. Stand-in: none.
    virtual std::optional<std::int32_t> RandomOutfit(ERarity rarity) { return std::nullopt; }
    /// Unlocks the outfit: it joins the owned clothes and (id, 1) the display cart. Stand-in: nothing.
    virtual void UnlockOutfit(std::int32_t id, const std::string& position) {}
    /// True when the item is an outfit. Stand-in: false.
    virtual bool IsOutfit(const OtherModules::Inventory::IItemConfig& config) { return false; }

    /// Installs the pickers (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IEquipmentPickers> pickers);
    /// The installed pickers, else the stand-in.
    static IEquipmentPickers& Current();
};

}  // namespace Vexor::Drivora2
