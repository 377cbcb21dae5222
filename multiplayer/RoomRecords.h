#pragma once
// The records a room exchanges: one player, the race settings, and one entry of the backend's
// room list, with their JSON forms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/account/UserCarCustomize.h"
#include "app/account/UserCharacter.h"
#include "app/common/JsonWrapper.h"
#include "race/track/RacingTrackMode.h"

namespace Vexor::Utilities::JsonForm {

/// A car look inside a room player record: its property names.
template <>
struct OuterFields<Vexor::Drivora2::UserCarCustomize> {
    static void Fields(auto& self, auto&& field) {
        field("PaintId", self.paintId);
        field("PaintHoodId", self.paintHoodId);
        field("PaintRoofId", self.paintRoofId);
        field("PatternId", self.patternId);
        field("RimId", self.rimId);
        field("RimColorId", self.rimColorId);
        field("WingId", self.wingId);
        field("Decal", self.decal);
    }
};

/// A driver inside a room player record: its property names.
template <>
struct OuterFields<Vexor::Drivora2::UserGender> {
    static void Fields(auto& self, auto&& field) {
        field("Gender", self.gender);
        field("PoseId", self.poseId);
        field("FaceId", self.faceId);
        field("SkinId", self.skinId);
        field("ArrClothes", self.arrClothes);
    }
};

}  // namespace Vexor::Utilities::JsonForm

namespace Vexor::Drivora2 {

/// One player of a room, as the server's and each client's user tables hold it. A new record
/// holds 0, false and null everywhere.
struct DataGameNetwork {
    std::optional<std::string> userName;  // display name
    std::int64_t carID = 0;               // selected car
    std::int32_t poseID = 0;              // travels as 0
    std::optional<std::string> uid;       // backend user id
    std::int64_t cup = 0;                 // leaderboard trophies
    std::int64_t top = 0;                 // trophy value
    std::uint8_t stt = 0;                 // start slot of the race
    std::int32_t MMR = 0;                 // matchmaking rating
    std::int64_t avatar = 0;              // selected avatar id
    std::optional<UserCarCustomize> CarCustomize;
    std::optional<UserGender> CharacterData;
    bool isReadyJoinGame = false;
    bool isHost = false;  // owns the room
    bool isSpectator = false;
    bool isSuccessLoadGame = false;
    bool isChangedInGameScene = false;
    bool isSuccessLoadIntroMap = false;
    bool isSuccessLoadIntroCar = false;
    // Local only, never written.
    std::int16_t nitroTime = 0;  // nitro uses counted for a remote car
    std::int32_t positionEndGame = 0;
    float timeEndGame = 0.0f;  // finish time, s
    bool isShadow = false;     // a recorded ghost in a result list

    /// The JSON text: the eighteen shared properties in declaration order.
    std::string toJson() const;
    /// A new record filled from the keys present in `text`; JsonFileError or JsonFieldError when
    /// the text is not JSON or a value has another kind.
    static DataGameNetwork DeserializeObject(std::string_view text);

    static void Fields(auto& self, auto&& field) {
        field("userName", self.userName);
        field("carID", self.carID);
        field("poseID", self.poseID);
        field("uid", self.uid);
        field("cup", self.cup);
        field("top", self.top);
        field("stt", self.stt);
        field("MMR", self.MMR);
        field("avatar", self.avatar);
        field("CarCustomize", self.CarCustomize);
        field("CharacterData", self.CharacterData);
        field("isReadyJoinGame", self.isReadyJoinGame);
        field("isHost", self.isHost);
        field("isSpectator", self.isSpectator);
        field("isSuccessLoadGame", self.isSuccessLoadGame);
        field("isChangedInGameScene", self.isChangedInGameScene);
        field("isSuccessLoadIntroMap", self.isSuccessLoadIntroMap);
        field("isSuccessLoadIntroCar", self.isSuccessLoadIntroCar);
    }
};

/// The race settings of a room.
struct TrackDataNetwork {
    std::int32_t chapterIndex = 0;  // story chapter whose track is raced
    std::int32_t raceIndex = 0;     // race within the chapter
    RacingTrackMode trackMode = RacingTrackMode::Normal;
    std::int32_t loopCount = 1;    // laps
    std::int32_t totalPlayer = 0;  // player places

    /// The JSON text, keys in declaration order.
    std::string toJson() const;
    /// A new record filled from the keys present in `text`; errors as DataGameNetwork's.
    static TrackDataNetwork DeserializeObject(std::string_view text);
    bool operator==(const TrackDataNetwork&) const = default;

    static void Fields(auto& self, auto&& field) {
        field("chapterIndex", self.chapterIndex);
        field("raceIndex", self.raceIndex);
        field("trackMode", self.trackMode);
        field("loopCount", self.loopCount);
        field("totalPlayer", self.totalPlayer);
    }
};

/// One room of the backend's room list.
struct DTORoomInfo {
    std::string roomId;
    std::string name;
    std::string password;  // empty or absent for an open room
    std::int32_t currentPlayer = 0;
    std::int32_t maxPlayer = 0;
    std::int32_t currentSpectator = 0;
    std::int32_t maxSpectator = 0;
    std::int32_t mode = 0;  // the room's RacingTrackMode value
    std::string data;       // join data: JSON text with "external_ip" and "port"

    /// True when the room asks for no password.
    bool IsOpen() const { return password.empty(); }

    static void Fields(auto& self, auto&& field) {
        field("roomId", self.roomId);
        field("name", self.name);
        field("password", self.password);
        field("currentPlayer", self.currentPlayer);
        field("maxPlayer", self.maxPlayer);
        field("currentSpectator", self.currentSpectator);
        field("maxSpectator", self.maxSpectator);
        field("mode", self.mode);
        field("data", self.data);
    }
};

}  // namespace Vexor::Drivora2
