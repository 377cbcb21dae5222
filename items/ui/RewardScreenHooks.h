#pragma once
// What the reward and repair screens need of the garage, the lobby and the shop screens, which
// sit above the item code. Each is installed by the screen that owns it; until then stand-ins do
// nothing and find nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Assets.h"

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace Vexor::Drivora2 {

class CarRepairGUI;
struct UserCar;

/// The garage screen, its scene and its pictures.
class IGarageScreens {
public:
    virtual ~IGarageScreens() = default;
    /// True while the garage panel is open. Stand-in: false.
    virtual bool IsGaragePanelOpen() { return false; }
    /// Animates the selected car's experience bar from `preValue` to `targetValue`, level-ups
    /// included. Stand-in: nothing.
    virtual void ForceUpdateCarXP(std::int64_t preValue, std::int64_t targetValue) {}
    /// The open garage panel's repair panel, or nullptr. Stand-in: nullptr.
    virtual CarRepairGUI* RepairPanel() { return nullptr; }
    /// Shows the garage panel. Stand-in: nothing.
    virtual void ShowGaragePanel() {}
    /// Activates the optional garage camera at `index`. Stand-in: nothing.
    virtual void ActivateOptionalCam(int index) {}
    /// Deactivates every optional garage camera. Stand-in: nothing.
    virtual void DisableAllOptinalCams() {}
    /// Activates the garage character in its level-up pose and spot. Stand-in: nothing.
    virtual void ShowLevelUpCharacter() {}
    /// Loads the car's model with the player's record of it (or none). Stand-in: nothing.
    virtual void LoadCar(const Vexor::Drivora::SpecificCarSO& car, const UserCar* serverCar) {}
    /// Shows `level` active level stars one after another. Stand-in: nothing.
    virtual void UpdateCarStar(std::int64_t level) {}
    /// Shows every level star inactive. Stand-in: nothing.
    virtual void DisableAllStar() {}
    /// The car's stored thumbnail, else its static picture, else none. Stand-in: none.
    virtual std::optional<Engine::Sprite> CarPicture(std::int64_t carId) { return std::nullopt; }

    /// Installs the garage (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IGarageScreens> garage);
    /// The installed garage, else the stand-in.
    static IGarageScreens& Current();
};

/// The lobby's background panel and header.
class ILobbyScreens {
public:
    virtual ~ILobbyScreens() = default;
    /// Shows the lobby background panel with that picture. Stand-in: nothing.
    virtual void ShowLobbyBackground(const std::string& sprite) {}
    /// Hides the lobby background panel. Stand-in: nothing.
    virtual void HideLobbyBackground() {}
    /// Shows the header layer again. Stand-in: nothing.
    virtual void ShowHeader() {}
    /// Refreshes the header's selected-car tier, name, stars and picture. Stand-in: nothing.
    virtual void UpdateCarInfo() {}
    /// The home button of the header's lobby status bar, or nullptr. Stand-in: nullptr.
    virtual Engine::GameObject* HomeButton() { return nullptr; }

    /// Installs the lobby (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ILobbyScreens> lobby);
    /// The installed lobby, else the stand-in.
    static ILobbyScreens& Current();
};

/// The shop screen.
class IShopScreens {
public:
    virtual ~IShopScreens() = default;
    /// Shows the shop panel. Stand-in: nothing.
    virtual void ShowShopPanel() {}
    /// Selects the shop's consumables tab by force. Stand-in: nothing.
    virtual void ShowTabConsumer() {}
    /// Selects the shop's currency tab. Stand-in: nothing.
    virtual void ShowTabCurrency() {}
    /// When the shop panel exists (it is loaded when it is not yet): reloads its box tab and
    /// refreshes its box badge. Stand-in: nothing.
    virtual void ReloadBoxTab() {}

    /// Installs the shop (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IShopScreens> shop);
    /// The installed shop, else the stand-in.
    static IShopScreens& Current();
};

}  // namespace Vexor::Drivora2
