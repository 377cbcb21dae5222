/*
 * Answers the room requests' questions about the local player. Each call reads the user model, the
 * save data or the connection afresh and keeps nothing, so a newly selected car or driver shows in
 * the next answer.
 */
#include "multiplayer/ui/GameLocalPlayer.h"

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "backend/connection/WSConnection.h"

namespace Vexor::Drivora2 {

std::string GameLocalPlayer::UserID() {
    const WSConnection* ws = WSConnection::Instance();
    // A missing connection and a connection without an ID both give an empty string.
    return ws ? ws->UserID().value_or("") : "";
}
std::string GameLocalPlayer::ProfileName() { return UserDataManager::Instance().Profile().name; }
std::int64_t GameLocalPlayer::SelectedCarId() { return UserDataManager::Instance().Profile().selectCarId; }
UserCarCustomize GameLocalPlayer::SelectedLook() {
    const UserCar* car = UserDataManager::Instance().CarGarage().GetSelectCarData();
    // With no car selected the look is a default-constructed one, so callers always get a value.
    return car ? car->customize : UserCarCustomize{};
}
UserGender GameLocalPlayer::SelectedDriver() {
    const UserGender* gender = UserDataManager::Instance().Character().GetSelectGenderData();
    return gender ? *gender : UserGender{};
}
// Unlike the trophy and rating, this comes from the save data's profile.
std::int64_t GameLocalPlayer::Cup() { return SaveDataManager::Instance().userProfile.TopLeaderBoard(); }
std::int64_t GameLocalPlayer::Trophy() { return UserDataManager::Instance().Profile().trophy; }
std::int64_t GameLocalPlayer::Mmr() { return UserDataManager::Instance().Profile().mmr; }
std::int64_t GameLocalPlayer::Avatar() { return UserDataManager::Instance().Profile().selectAvatar; }

}  // namespace Vexor::Drivora2
