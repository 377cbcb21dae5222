#pragma once
// The room screen's player slots: the slot object of a player, its info box, the pages of slot
// places, the numbering of car models of one car and the painting of a slot's car.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/UserCarCustomize.h"
#include "core/base/InstalledSlot.h"
#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/RoomRecords.h"

namespace Vexor::Drivora2 {

class CarModelDefine;

/// The garage customisation calls that paint a car model, reached through the garage.
class ICarGaragePaint {
public:
    virtual ~ICarGaragePaint() = default;
    virtual void ForceChangePaint(std::int64_t paintId) {}
    virtual void ForceChangePattern(std::int64_t patternId) {}
    virtual void ForceChangePaintHood(std::int64_t paintHoodId) {}
    virtual void ForceChangePaintRoof(std::int64_t paintRoofId) {}
    virtual void ForceChangeRim(std::int64_t carId, std::int64_t rimId, std::int64_t rimColorId) {}
    virtual void ForceChangeWing(std::int64_t carId, std::int64_t wingId) {}
    /// Replays the look's decals onto the model of that instance number.
    virtual void ApplyCustomizeDecal(const UserCarCustomize& look, int instanceID) {}
};

/// Paints a car model with a player's look: body, pattern (only when 0 or more), hood, roof,
/// rims, wing, then the decals of that instance number.
void ApplyCarCustomizeData(ICarGaragePaint& garage, std::int64_t carId, const UserCarCustomize& look, int instanceID);

/// One car model descriptor of the room screen's list: its car and instance number; `alive`
/// turns false when its object is gone.
struct SlotCarModel {
    std::int64_t carId = 0;
    int instanceID = 0;
    bool alive = true;
};

/// The smallest instance number not held by a living descriptor of the same car.
int NextCarInstanceID(const std::vector<SlotCarModel>& models, std::int64_t carId);

/// The pages of slot places: {0, 1, 2}, {3, 4, 5}, {6, 7}.
struct WaitRoomPages {
    static constexpr int kBoxesPerPage = 3;
    /// The page of a place; a place on no page logs a warning and gives 0.
    static int GetPageNumberByIndex(int slotIndex);
    /// The last page holding one of `slots` slots; 0 without slots.
    static int LastPageInUse(int slots) { return slots <= 0 ? 0 : (slots - 1) / kBoxesPerPage; }
};

/// The info box of one player's slot.
class BoxPlayerInfoScript : public Engine::Component {
public:
    Engine::Ref<Engine::Text> textUserName, textUserNameBox, textRank, textReady;
    Engine::Ref<Engine::Button> btnAdd, btnChangeHost, btnKick, btnShowBox;
    Engine::Ref<Engine::GameObject> boxInfo;
    Engine::Ref<Engine::Image> imgAvatar;
    std::uint64_t gameNetID = 0;

    /// Binds the kick, make-owner and add-friend buttons.
    void Start() override;
    /// Fills the box: ready or owner text, names, rating lines, the owner's buttons.
    void UpdateUI(bool isMe, const DataGameNetwork& data);
    /// The box's own button: opens its detail panel (closing every other box's first) or closes it.
    void OnShowBox();
    /// Closes the detail panel.
    void HiddenBox();
    /// Asks the room to kick the player shown.
    void OnClickKickPlayer();
    /// Asks the room to make the player shown its owner.
    void OnClickChangeHost();
    /// Does nothing.
    void OnClickAddFriend() {}

    /// Adds a box with its controls under `root`.
    static BoxPlayerInfoScript& Build(Engine::GameObject& root);

private:
    /// The values the box was last drawn from.
    struct Drawn {
        bool isMe = false, localIsOwner = false, isHost = false, isReady = false;
        std::int64_t cup = 0;
        std::int32_t MMR = 0;
        std::int64_t top = 0, avatar = 0;
        int language = -1;
        std::string userName;
        bool operator==(const Drawn& other) const;
    };
    std::optional<Drawn> drawn;
    bool bound = false;
};

/// One player's slot in the room screen: the car holder, the driver beside it and the info box
/// bound at the last refresh.
class PlayerWaitRoom : public Engine::Component {
public:
    int posIndex = 0;  // place 0 to 7, given at every refresh
    Engine::Ref<BoxPlayerInfoScript> boxPlayer;
    Engine::Ref<Engine::GameObject> CarModel;   // the car holder
    Engine::Ref<Engine::GameObject> currModel;  // the holder's current model
    Engine::Ref<Engine::GameObject> Character;  // the driver
    Engine::RoutineHandle CrLoadData;           // the running model load
    std::optional<DataGameNetwork> dataPlayer;
    std::uint64_t playerID = 0;

    /// True when the slot is the local player's; false without a session.
    bool isMe() const;
    /// Binds the box to the slot's player, shows it and tells it the player's client id.
    PlayerWaitRoom& SetBoxPlayerData(BoxPlayerInfoScript& script, std::uint64_t id, const DataGameNetwork& data);
    /// Refreshes the bound box from the player's record, as the session's table now holds it.
    void UpdateUIBoxInfo();
    /// Refreshes the box, whatever the value.
    void ChangeReady(bool newValue) { UpdateUIBoxInfo(); }
    /// Refreshes the box, whatever the value.
    void ShowHost(bool value) { UpdateUIBoxInfo(); }
    /// Poses the driver beside the current car model; a model without pose positions leaves the pose.
    void UpdateModelPose(int Gender);
    /// Paints the car model with the player's look through the garage.
    void ApplyCarCustomizeData(CarModelDefine& Car, const UserCarCustomize& CarData, int instanceID);

    /// Adds a slot with its car holder and driver under `root`.
    static PlayerWaitRoom& Build(Engine::GameObject& root);
};

}  // namespace Vexor::Drivora2
