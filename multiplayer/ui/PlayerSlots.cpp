/*
 * Keeps a player's place in the room screen up to date: the info box with its texts and owner
 * buttons, and the car and driver models that go with it. SetBoxPlayerData ties a slot to a box
 * and a client id, and later refreshes go through UpdateUIBoxInfo, which prefers the live record
 * in the session's table to the copy taken at binding. The box redraws only when a value it was
 * drawn from has changed. Kick and change-host clicks go out as requests through the session
 * portal, and painting goes to the painter the garage gives for the model.
 */
#include "multiplayer/ui/PlayerSlots.h"

#include <algorithm>

#include "core/text/Localization.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"
#include "items/ItemConfig.h"
#include "items/ItemData.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/RoomGarage.h"
#include "multiplayer/ui/WaitRoomPanel.h"
#include "race/car/CarModelDefine.h"

namespace Vexor::Drivora2 {

void ApplyCarCustomizeData(ICarGaragePaint& garage, std::int64_t carId, const UserCarCustomize& look, int instanceID) {
    garage.ForceChangePaint(look.paintId);
    // A negative pattern id makes no call at all, while the other ids are passed on as they are.
    if (look.patternId >= 0) garage.ForceChangePattern(look.patternId);
    garage.ForceChangePaintHood(look.paintHoodId);
    garage.ForceChangePaintRoof(look.paintRoofId);
    garage.ForceChangeRim(carId, look.rimId, look.rimColorId);
    garage.ForceChangeWing(carId, look.wingId);
    garage.ApplyCustomizeDecal(look, instanceID);
}

int NextCarInstanceID(const std::vector<SlotCarModel>& models, std::int64_t carId) {
    int number = 0;
    // Numbers are tried upwards from 0 until one is free. With living models of the car numbered 0
    // and 2 the result is 1; a descriptor that is no longer alive frees its number. The search
    // ends because a finite list can hold only so many numbers.
    auto held = [&](int n) {
        return std::any_of(models.begin(), models.end(),
                           [&](const SlotCarModel& m) { return m.alive && m.carId == carId && m.instanceID == n; });
    };
    while (held(number)) ++number;
    return number;
}

int WaitRoomPages::GetPageNumberByIndex(int slotIndex) {
    // The -1 fills the unused ninth place. The test for place >= 0 keeps a slotIndex of -1 from
    // matching it, so -1 ends in the warning like 8 does. Index 4 is found on page 1.
    static constexpr int pages[3][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, -1}};
    for (int page = 0; page < 3; ++page)
        for (int place : pages[page])
            if (place >= 0 && place == slotIndex) return page;
    Engine::Log::Warning("Error cal Page Number!");
    return 0;
}

void BoxPlayerInfoScript::Start() {
    if (bound) return;
    // Set before the listeners are added, so a repeated Start adds none twice; otherwise one click
    // would send its request twice.
    bound = true;
    if (btnKick) btnKick->OnClick().AddListener([this] { OnClickKickPlayer(); });
    if (btnChangeHost) btnChangeHost->OnClick().AddListener([this] { OnClickChangeHost(); });
    if (btnAdd) btnAdd->OnClick().AddListener([this] { OnClickAddFriend(); });
    if (btnShowBox) btnShowBox->OnClick().AddListener([this] { OnShowBox(); });
}

// Compares member by member. A new value shown by UpdateUI must also be added to Drawn, or a
// change in it alone would not redraw the box.
bool BoxPlayerInfoScript::Drawn::operator==(const Drawn& other) const = default;

void BoxPlayerInfoScript::UpdateUI(bool isMe, const DataGameNetwork& data) {
    bool localIsOwner = false;
    // Ownership is read from the local client's own record, not from the player shown. Without a
    // portal or that record it stays false, which hides the owner's buttons.
    if (GameNetPortal* portal = GameNetPortal::Instance())
        if (const DataGameNetwork* local = portal->dicUserClient.Find(portal->LocalClientId())) localIsOwner = local->isHost;
    // A box drawn from the same values shows the same texts: it is left as it is.
    Drawn now{isMe,
              localIsOwner,
              data.isHost,
              data.isReadyJoinGame,
              data.cup,
              data.MMR,
              data.top,
              data.avatar,
              Localization::GetCurrentLanguageIndex(),
              data.userName.value_or("")};
    // An empty `drawn` differs from any value, so the first call goes through. The language index
    // is part of the comparison because a language switch changes the texts while the record stays
    // the same.
    if (drawn == now) return;
    // The controls must be assigned before the first call: a later call with equal values returns
    // above and fills nothing.
    drawn = std::move(now);
    if (Engine::Text* text = textReady.Get()) {
        // The host text wins over the ready state, so a host who is also ready is still shown as
        // host.
        if (data.isHost)
            text->SetText(Localization::GetContentOfKey("key_host"));
        else if (data.isReadyJoinGame)
            text->SetText("<color=#00CB6A>" + Localization::GetContentOfKey("key_Ready") + "</color>");
        else
            text->SetText("<color=#D2D523>" + Localization::GetContentOfKey("key_2") + "</color>");
    }
    static const std::string noName;
    const std::string& name = data.userName ? *data.userName : noName;
    if (Engine::Text* text = textUserName.Get()) text->SetText(name);
    if (Engine::Text* text = textUserNameBox.Get()) text->SetText(name);
    if (Engine::Text* text = textRank.Get()) {
        // A cup of 0 is shown as "--", any other value by its digits, so 15 gives "15".
        const std::string cup = data.cup == 0 ? "--" : std::to_string(data.cup);
        text->SetText("MMR: " + std::to_string(data.MMR) + "\n" + Localization::GetContentOfKey("key_Rank") + ": " + cup + "\n" +
                      Localization::GetContentOfKey("key_461") + ": " + std::to_string(data.top) + "\n");
    }
    // The owner's own box gets neither button, so the owner cannot kick or appoint himself from
    // here.
    const bool ownerControls = localIsOwner && !isMe;
    if (Engine::Button* button = btnChangeHost.Get()) button->GetGameObject().SetActive(ownerControls);
    if (Engine::Button* button = btnKick.Get()) button->GetGameObject().SetActive(ownerControls);
    const OtherModules::Inventory::ItemData avatar(static_cast<std::int32_t>(data.avatar), 1);
    // An avatar id without an item config leaves the picture that was there before.
    if (const OtherModules::Inventory::IItemConfig* config = avatar.ItemConfig(); config && imgAvatar)
        imgAvatar->SetSprite(Engine::Sprite::Create(config->Sprite(), 64.0f, 64.0f));
}

void BoxPlayerInfoScript::OnShowBox() {
    if (!boxInfo) return;
    if (boxInfo->ActiveSelf()) {
        HiddenBox();
        return;
    }
    PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr;
    // This has to run before the panel is shown: if the room's call reaches this box too, the
    // opposite order would close the panel just opened.
    if (WaitRoomPanel* room = panels ? panels->GetFrameOnTop<WaitRoomPanel>() : nullptr) room->HiddenAllBoxInfo();
    boxInfo->SetActive(true);
}

void BoxPlayerInfoScript::HiddenBox() {
    if (boxInfo) boxInfo->SetActive(false);
}

void BoxPlayerInfoScript::OnClickKickPlayer() {
    // The id is the one SetBoxPlayerData stored last, so a box bound to another player acts on the
    // new one. Without a portal the click does nothing.
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestKickPlayer(gameNetID);
}

void BoxPlayerInfoScript::OnClickChangeHost() {
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestChangeHost(gameNetID);
}

BoxPlayerInfoScript& BoxPlayerInfoScript::Build(Engine::GameObject& root) {
    Engine::GameObject& holder = root.CreateChild("BoxPlayerInfo");
    auto& box = holder.AddComponent<BoxPlayerInfoScript>();
    auto text = [&](const char* name) { return Engine::Ref<Engine::Text>(holder.CreateChild(name).AddComponent<Engine::Text>()); };
    auto button = [&](const char* name) { return Engine::Ref<Engine::Button>(holder.CreateChild(name).AddComponent<Engine::Button>()); };
    box.textUserName = text("textUserName");
    box.textUserNameBox = text("textUserNameBox");
    box.textRank = text("textRank");
    box.textReady = text("textReady");
    box.btnAdd = button("btnAdd");
    box.btnChangeHost = button("btnChangeHost");
    box.btnKick = button("btnKick");
    // The show button sits on the holder itself and the detail panel is a child, so hiding the
    // panel leaves the button in place to open it again.
    box.btnShowBox = Engine::Ref<Engine::Button>(holder.AddComponent<Engine::Button>());
    box.boxInfo = Engine::Ref<Engine::GameObject>(holder.CreateChild("boxInfo"));
    box.imgAvatar = Engine::Ref<Engine::Image>(holder.CreateChild("imgAvatar").AddComponent<Engine::Image>());
    return box;
}

bool PlayerWaitRoom::isMe() const {
    const GameNetPortal* portal = GameNetPortal::Instance();
    // A portal without a network manager counts as no session, and the local client id is then not
    // compared.
    return portal && portal->networkManager && playerID == portal->LocalClientId();
}

PlayerWaitRoom& PlayerWaitRoom::SetBoxPlayerData(BoxPlayerInfoScript& script, std::uint64_t id, const DataGameNetwork& data) {
    playerID = id;
    // The record is copied for use when the session's table has no entry for the id. No text is
    // drawn here; that is left to UpdateUIBoxInfo.
    dataPlayer = data;
    boxPlayer = &script;
    script.GetGameObject().SetActive(true);
    script.gameNetID = id;
    return *this;
}

void PlayerWaitRoom::UpdateUIBoxInfo() {
    BoxPlayerInfoScript* box = boxPlayer.Get();
    if (!box) return;
    // The session's table holds the record as the last message left it.
    GameNetPortal* portal = GameNetPortal::Instance();
    const DataGameNetwork* record = portal ? portal->dicUserClient.Find(playerID) : nullptr;
    // With neither a table entry nor a bound copy, the box keeps its last texts.
    if (!record && dataPlayer) record = &*dataPlayer;
    if (record) box->UpdateUI(isMe(), *record);
}

void PlayerWaitRoom::UpdateModelPose(int Gender) {
    if (currModel && Character) IRoomGarage::Current().PoseAtMultiPivot(*Character, *currModel, Gender);
}

void PlayerWaitRoom::ApplyCarCustomizeData(CarModelDefine& Car, const UserCarCustomize& CarData, int instanceID) {
    // The qualified name is needed because this method hides the free function of the same name.
    // Without a painter for the object the car keeps its look.
    if (ICarGaragePaint* painter = IRoomGarage::Current().PainterOf(Car.GetGameObject()))
        Drivora2::ApplyCarCustomizeData(*painter, Car.carID, CarData, instanceID);
}

PlayerWaitRoom& PlayerWaitRoom::Build(Engine::GameObject& root) {
    // The current model and the box stay empty here, so UpdateModelPose and UpdateUIBoxInfo do
    // nothing until those are set.
    auto& slot = root.AddComponent<PlayerWaitRoom>();
    slot.CarModel = &root.CreateChild("CarModel");
    slot.Character = &root.CreateChild("Character");
    return slot;
}

}  // namespace Vexor::Drivora2
