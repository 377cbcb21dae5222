/*
 * Sends the avatar and wardrobe commands and writes the replies into the player's character record
 * or balances. Requests name the gender selected at the moment of the call, except SelectGender,
 * which sends the one it is given. Choosing a pose, pack or model shares one reply handler that
 * updates the avatar, while buying shares another that settles the spend and leaves the character
 * record alone.
 */
#include "backend/facades/WSCharacter.h"

#include "app/common/JsonFields.h"
#include "backend/facades/WSCurrency.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {
namespace {

using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;

/// The character record the reply of a call made now goes to.
UserCharacter* CharacterAtCall() { return &UserDataManager::Instance().Character(); }

/// A success that hands the reply's avatar to the record captured at the call.
std::function<void(const JObject&)> TakeAvatar(WSDone success) {
    // The record's address is taken when the request is made, not when the reply comes, so the
    // record must stay alive until then.
    return [character = CharacterAtCall(), success = std::move(success)](const JObject& reply) {
        character->UpdateGenderData(reply.value);
        if (success) success();
    };
}

// Builds the reply handler shared by BuyPack and BuyModel. The spend is read completely before it
// is applied, and the inventory event follows, so listeners and then success see the new balances.
std::function<void(const JObject&)> TakePurchase(std::string itemName, std::function<void(const JObject&)> success) {
    return [itemName = std::move(itemName), success = std::move(success)](const JObject& reply) {
        WSSpend::Read(reply.value).Apply(itemName, "wardrobe");
        ItemInventory::Instance().PushEvent(NotifyType::InventoryChanged);
        if (success) success(reply);
    };
}

}  // namespace

void WSCharacter::GetCurrentGender(WSDone success, WSFail failure) {
    WSFacade::Send<JObject>(
        "getCurrentGender", UserIdBody{WSFacade::UserID()}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            // Unlike the avatar commands, this one looks the record up when the reply arrives.
            UserDataManager::Instance().Character().InitCharacterData(reply.value);
            if (success) success();
        },
        std::move(failure));
}

void WSCharacter::GetListModels(std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>("charGetModels", CharGenderBody{WSFacade::UserID(), SelectedGenderName()}.ToJson(), std::move(success),
                            WSFacade::ThroughPopup(std::move(failure)));
}

void WSCharacter::SelectGender(EGender gender, std::int64_t faceId, std::int64_t skinId, WSDone success, WSFail failure) {
    WSFacade::Send<JObject>(
        "charSetGender", CharSetGenderBody{WSFacade::UserID(), GenderName(gender), faceId, skinId}.ToJson(),
        [character = CharacterAtCall(), success = std::move(success)](const JObject& reply) {
            // The gender is parsed before anything is written, so an unknown name throws while the
            // record still holds its old gender and avatar.
            const std::optional<EGender> selected = ParseGender(JsonFields::At(reply.value, "gender"));
            if (!selected) throw JsonFieldError("\"gender\" names no gender");
            character->UpdateGenderData(reply.value);
            // The reply's gender is stored, not the requested one, and later requests send it
            // through SelectedGenderName.
            character->selectGender = *selected;
            if (success) success();
        },
        WSFacade::ThroughPopup(std::move(failure)));
}

void WSCharacter::SelectPose(std::int64_t poseId, WSDone success, WSFail failure) {
    // Failure goes straight to the caller here, whereas SelectPack and SelectModel route it
    // through the popup.
    WSFacade::Send<JObject>("charSetPose", CharSetPoseBody{WSFacade::UserID(), SelectedGenderName(), poseId}.ToJson(),
                            TakeAvatar(std::move(success)), std::move(failure));
}

void WSCharacter::BuyPack(std::int64_t packId, std::int32_t buyType, std::function<void(const JObject&)> success, WSFail failure) {
    // The prefix keeps packs and models with equal numbers apart in the spend log: pack 8 is
    // "pack-8", model 8 is "model-8".
    WSFacade::Send<JObject>("charBuyPack", CharBuyPackBody{WSFacade::UserID(), SelectedGenderName(), packId, buyType}.ToJson(),
                            TakePurchase("pack-" + std::to_string(packId), std::move(success)), std::move(failure));
}

void WSCharacter::BuyModel(std::int64_t modelId, std::int32_t buyType, std::function<void(const JObject&)> success, WSFail failure) {
    WSFacade::Send<JObject>("charBuyModel", CharBuyModelBody{WSFacade::UserID(), SelectedGenderName(), modelId, buyType}.ToJson(),
                            TakePurchase("model-" + std::to_string(modelId), std::move(success)), std::move(failure));
}

void WSCharacter::SelectPack(std::int64_t packId, WSDone success, WSFail failure) {
    // Takes the avatar from the reply instead of assuming packId was put on, so the record follows
    // what the backend returned.
    WSFacade::Send<JObject>("charSetPack", CharPackBody{WSFacade::UserID(), SelectedGenderName(), packId}.ToJson(),
                            TakeAvatar(std::move(success)), WSFacade::ThroughPopup(std::move(failure)));
}

void WSCharacter::SelectModel(std::int64_t modelId, WSDone success, WSFail failure) {
    WSFacade::Send<JObject>("charSetModel", CharModelBody{WSFacade::UserID(), SelectedGenderName(), modelId}.ToJson(),
                            TakeAvatar(std::move(success)), WSFacade::ThroughPopup(std::move(failure)));
}

}  // namespace Vexor::Drivora2
