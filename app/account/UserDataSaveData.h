#pragma once
// The account's miscellaneous record: packs, lobby ads, the ads box, the world map, the key
// boxes, the rating request and the play time of the day.
#include "app/account/AdsLobbyData.h"
#include "app/account/BoxAdsSaveData.h"
#include "app/account/BoxSaveData.h"
#include "app/account/PackSaveData.h"
#include "app/account/WorldmapModeData.h"
#include "app/common/ISaveDatable.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// "/userdatas.json". Always written whole.
class UserDataSaveData : public OtherModules::Common::ISaveDatable {
public:
    Vexor::Drivora2::PackSaveData PackSaveData;
    Vexor::Drivora2::AdsLobbyData AdsLobbyData;
    Vexor::Drivora::BoxAdsSaveData BoxAdsSaveData;
    Vexor::Drivora2::WorldmapModeData WorldmapModeData;
    Vexor::Drivora2::BoxSaveData BoxSaveData;
    bool isRated = false;                 // the store-rating request was shown
    float timePlayInDay = 0.0f;           // seconds played in earlier runs within the counting period
    Engine::DateTime lastCheckPlayInDay;  // UTC date that starts the counting period

    /// The record of the file after the play-time period check, else a new record given Create().
    static UserDataSaveData Load();
    /// Writes the file (always).
    void Save() override;
    /// The nested records' initialisation: lobby ads, ads box, world map (saving when it
    /// redrew), key boxes.
    void Init() override;
    /// New nested records, and the counting period starting today (UTC).
    void Create() override;

    /// The counting period starts over (counter 0, today's UTC date) once at least one whole UTC
    /// day lies between its date and today.
    void CheckPlayTimePeriod();
    /// Claims the local player's multiplayer race reward: every item of it, then its bonus
    /// experience as a local change of the server profile. An error is logged and ends the claim;
    /// items claimed before it stay claimed.
    void MultiplayerClaimReward();

    static void Fields(auto& self, auto&& field) {
        field("PackSaveData", self.PackSaveData);
        field("AdsLobbyData", self.AdsLobbyData);
        field("BoxAdsSaveData", self.BoxAdsSaveData);
        field("WorldmapModeData", self.WorldmapModeData);
        field("BoxSaveData", self.BoxSaveData);
        field("isRated", self.isRated);
        field("timePlayInDay", self.timePlayInDay);
        field("lastCheckPlayInDay", self.lastCheckPlayInDay);
    }
};

}  // namespace Vexor::Drivora2
