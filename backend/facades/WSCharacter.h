#pragma once
// The driver avatar and wardrobe on the backend.
#include <cstdint>
#include <functional>

#include "app/account/UserCharacter.h"
#include "app/account/UserDataManager.h"
#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// The character façade. `gender` in the bodies is the name of the character's selected
/// gender when the call is made (SelectGender sends the one it is given).
class WSCharacter {
public:
    /// "getCurrentGender": the reply fills the character record.
    static void GetCurrentGender(WSDone success, WSFail failure);
    /// "charGetPacks": the reply read as the caller's T; failures through the common popup.
    template <typename T>
    static void GetListPacks(std::function<void(const T&)> success, WSFail failure) {
        WSFacade::Send<T>("charGetPacks", CharGenderBody{WSFacade::UserID(), SelectedGenderName()}.ToJson(), std::move(success),
                          WSFacade::ThroughPopup(std::move(failure)));
    }
    /// "charGetModels": the reply handed over unchanged.
    static void GetListModels(std::function<void(const JObject&)> success, WSFail failure);
    /// "charSetGender": the character selects the gender the reply names and takes its avatar.
    static void SelectGender(EGender gender, std::int64_t faceId, std::int64_t skinId, WSDone success, WSFail failure);
    /// "charSetPose": the reply's avatar is taken.
    static void SelectPose(std::int64_t poseId, WSDone success, WSFail failure);
    /// "charBuyPack": balances applied, spend logged, one notification, success(reply).
    static void BuyPack(std::int64_t packId, std::int32_t buyType, std::function<void(const JObject&)> success, WSFail failure);
    /// "charBuyModel": as BuyPack.
    static void BuyModel(std::int64_t modelId, std::int32_t buyType, std::function<void(const JObject&)> success, WSFail failure);
    /// "charSetPack": the reply's avatar is taken.
    static void SelectPack(std::int64_t packId, WSDone success, WSFail failure);
    /// "charSetModel": the reply's avatar is taken.
    static void SelectModel(std::int64_t modelId, WSDone success, WSFail failure);

private:
    static std::string SelectedGenderName() { return GenderName(UserDataManager::Instance().Character().selectGender); }
};

}  // namespace Vexor::Drivora2
