#pragma once
// The result popup of a key box opening: what was won, and the button that opens the same box
// again; and the older registry control of the same name, which the game never shows.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/BasePopup.h"
#include "core/ui/GUIManager.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "items/KeyBoxConfig.h"
#include "items/ui/ClaimItemPopup.h"

namespace Vexor::Drivora2 {

/// The decorations of one box on the result popup.
struct DecoBoxData {
    int boxID = 0;
    std::string spBgTitle;
    std::array<std::string, 5> spLines;  // spLine1 to spLine5
    Engine::Color clTitle = Engine::Color::white;
};

/// The result popup of the popup layer.
class OpenBoxPopup : public Vexor::Lib::UI::ChainedPopup<OpenBoxPopup> {
public:
    Engine::Ref<Engine::Text> txtHeader;
    Engine::Ref<Engine::Image> imgBoxIcon;
    Engine::Ref<Vexor::Drivora::ClaimItemCollector> claimItemCollector;
    Engine::Ref<Engine::Button> btnClaim;
    Engine::Ref<Engine::Button> btnReopen;
    Engine::Ref<Engine::Image> imgNeedKey;
    Engine::Ref<Engine::Text> txtNeedKey;
    Engine::Ref<Engine::Image> imgBgTitle;
    std::array<Engine::Ref<Engine::Image>, 5> imgLines;  // imgLine1 to imgLine5
    std::vector<DecoBoxData> decoBoxDatas;
    std::vector<OtherModules::Inventory::ItemData> claimedItems;
    KeyBoxConfig* Model = nullptr;
    std::function<void()> onClaim;  // run once by the claim button

    OpenBoxPopup& SetModel(KeyBoxConfig* box);
    OpenBoxPopup& SetClaimItems(std::vector<OtherModules::Inventory::ItemData> items);
    OpenBoxPopup& SetOnClaim(std::function<void()> action);
    /// Fills the popup from the box and the claimed items: header, list, decorations, sound, and
    /// the re-open button (only for a box with a key cost the available keys cover, after the
    /// box tutorial). Nothing without a box.
    void ShowContent();
    /// Hides this popup and runs the open sequence again when the box may be opened.
    void OpenBox();
    /// The reward sound, the claim action once, then the popup hides.
    void Claim();

    /// Clears the claimed list.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;
};

}  // namespace Vexor::Drivora2

namespace Vexor::Drivora {

/// The older registry's control of a box result (id 42); it has no behaviour of its own.
class OpenBoxPopup : public Vexor::Utilities::GUIControl {
public:
    Engine::Ref<Engine::Text> txtHeader;
    Engine::Ref<Engine::Image> imgBoxIcon;
    Engine::Ref<ClaimItemCollector> claimItemCollector;
    Engine::Ref<Engine::Button> btnClaim;
    std::vector<OtherModules::Inventory::ItemData> claimItems;
    Vexor::Drivora2::KeyBoxConfig* Model = nullptr;

    int GuiID() const override { return static_cast<int>(GUIID::OpenBoxPopup); }
};

}  // namespace Vexor::Drivora
