#pragma once
// The reward and repair screens built in code: the popup templates of the popup layer, and the
// views that other screens hold (the garage's repair panel, the shop's box tab, the lobby's ads
// box button). Item cells and claim views come from the installed IItemCellMaker.
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"

namespace Vexor::Drivora {
class BoxAdsButtonGUI;
class BoxSO;
class BoxTabGUI;
}  // namespace Vexor::Drivora

namespace Vexor::Drivora2 {

class CarRepairGUI;

/// Registers the templates "MaintenancePopup", "SelectCarPopup", "OpenBoxPopup",
/// "OpeningBoxPopup", "BoxAdsPopup", "ClaimItemPopup", "XPCardPopup", "PlayerLevelUpPopup" and
/// "CarLevelUpPopup".
void RegisterRewardScreenTemplates();
/// The names RegisterRewardScreenTemplates registers, for a layer's template list.
const std::vector<std::string>& RewardScreenTemplateNames();

/// The repair panel with one cell per part (oil, engine, chassis) under `parent`.
CarRepairGUI& BuildCarRepairPanel(Engine::GameObject& parent);
/// The box tab under `parent`: one cell per box of the table, in order, and the detail view.
Vexor::Drivora::BoxTabGUI& BuildBoxTab(Engine::GameObject& parent, const Vexor::Drivora::BoxSO& boxes);
/// The lobby's ads box button under `parent`.
Vexor::Drivora::BoxAdsButtonGUI& BuildBoxAdsButton(Engine::GameObject& parent);

}  // namespace Vexor::Drivora2
