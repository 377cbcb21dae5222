#pragma once
// The detail view of a key box inside the shop's box tab: description, drop tables with their
// chances, the key cost or the free label with the time to the next free opening, and the open
// button.
#include <functional>

#include "core/ui/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/KeyBoxConfig.h"
#include "items/ui/BaseItemDisplayer.h"
#include "items/ui/ViewCollector.h"

namespace Vexor::Drivora {

using KeyBoxConfig = Vexor::Drivora2::KeyBoxConfig;

/// One entry line of a drop table: its chance and its item.
class ItemProbabilityDisplayer : public Vexor::Lib::UI::Displayer<const KeyBoxConfig::ItemProbability*> {
public:
    Engine::Ref<Engine::Text> txtRate;
    Engine::Ref<Engine::GameObject> goLabel;  // the rate label
    Vexor::Drivora2::ItemCells itemDisplayers;

    /// Hidden for a weight of 0 or less; "{weight}%" below 100, no rate from 100 on; the item in
    /// the cell of its kind. Weights and items are those of the unlocked chapter.
    void Show() override;
};

/// The entry lines of one roll.
class ItemProbabilityCollector : public Vexor::Drivora2::ViewCollector<const KeyBoxConfig::ItemProbability*, ItemProbabilityDisplayer> {};

/// One drop table's row; its divider line shows on every row but the first.
class RollDisplayer : public Vexor::Lib::UI::Displayer<const KeyBoxConfig::RollConfig*> {
public:
    Engine::Ref<ItemProbabilityCollector> itemProbabilityCollector;
    Engine::Ref<Engine::GameObject> imgLine;

    void Show() override;
};

/// The drop tables of a box.
class RollCollector : public Vexor::Drivora2::ViewCollector<const KeyBoxConfig::RollConfig*, RollDisplayer> {
public:
    /// Shows the rows; the first row's divider hidden.
    void Show() override;
};

/// The detail view of one box; shown by activating it inside the tab.
class DetailBoxPopup : public Vexor::Lib::UI::Displayer<KeyBoxConfig*> {
public:
    Engine::Ref<Engine::Button> btnClose;
    Engine::Ref<Engine::Image> imgNeedKey;
    Engine::Ref<Engine::Text> txtNeedKey;
    Engine::Ref<Engine::Button> btnOpen;
    Engine::Ref<Engine::Button> btnBuyMore;
    Engine::Ref<Engine::Text> txtLongDescription;
    Engine::Ref<Engine::GameObject> goFree;
    Engine::Ref<Engine::GameObject> goNeedKey;
    Engine::Ref<Vexor::Lib::UI::Timer> timer;
    Engine::Ref<Engine::Text> txtFreeTime;
    Engine::Ref<RollCollector> rollCollector;
    Engine::Ref<Engine::Image> imgBGTop;
    Engine::Ref<Engine::Image> imgBGLeft;
    Engine::Ref<Engine::Image> imgBigIcon;
    Engine::Ref<Engine::Image> imgSmallIcon;

    /// The key cost or the free label with the free countdown, the texts, art and drop tables,
    /// and the tutorial's open step. Nothing without a box.
    void Show() override;
    /// Opens the box when CanOpen allows, else the not-enough-keys notice.
    void OnOpenButtonClicked();
    /// The shop's consumables tab.
    void OnBuyMoreButtonClicked();
    /// Deactivates the view, then the open sequence.
    void OpenBox();
    /// Deactivates the view.
    void OnCloseButtonClicked();
    /// Shows or hides the open button and sets whether it reacts.
    void SetStateOpenButton(bool interactable, bool show);

    void Start() override;
    /// Shows again when the app regains focus.
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace Vexor::Drivora
