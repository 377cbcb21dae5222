#pragma once
// The shop's box tab: a fixed set of box cells and the detail view of the box tapped.
#include <functional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ui/DetailBoxPopup.h"

namespace Vexor::Drivora {

/// One box's cell; its box is authored.
class BoxDisplayer : public Vexor::Lib::UI::Displayer<KeyBoxConfig*> {
public:
    using Action = std::function<void(BoxDisplayer&)>;

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Image> imgBackground;
    Engine::Ref<Engine::Text> txtDescription;
    Engine::Ref<Engine::Image> imgNeedKey;
    Engine::Ref<Engine::Text> txtNeedKey;
    Engine::Ref<Engine::Button> btnOpenBox;
    Engine::Ref<Engine::GameObject> goNeedKey;
    Engine::Ref<Engine::GameObject> goFree;
    Action onSelected;
    Action onBuyMoreSelected;

    /// Name, icon, background, description, and the free label or the key cost. Nothing
    /// without a box.
    void Show() override;
    /// Runs onBuyMoreSelected with this cell.
    void OnAddMoreButtonClicked();
    void Start() override;
};

/// The box cells of the tab.
class BoxCollector : public Engine::Component {
public:
    std::vector<Engine::Ref<BoxDisplayer>> boxes;  // placed in the content
    BoxDisplayer::Action onSelected;
    BoxDisplayer::Action onBuyMoreSelected;

    BoxCollector& SetOnSelected(BoxDisplayer::Action action);
    BoxCollector& SetOnBuyMoreSelected(BoxDisplayer::Action action);
    /// Every cell activated, given the two actions and shown.
    void Show();
    /// The cell at `index`, or nullptr.
    BoxDisplayer* GetDisplayer(int index) const;
};

/// The box tab of the shop.
class BoxTabGUI : public Engine::Component {
public:
    Engine::Ref<BoxCollector> boxCollector;
    Engine::Ref<DetailBoxPopup> detailBoxPopup;

    /// Reloads the cells, hides the detail view and points the box tutorial's steps 2 (the
    /// second cell) and 4 (the lobby's home button), then shows its current step.
    void Show();
    /// The cells wired (a tap opens the detail view; add-more does nothing) and shown.
    void ReloadingBoxes();
    /// Activates the detail view on the cell's box.
    void OpenDetail(BoxDisplayer& cell);
};

}  // namespace Vexor::Drivora
