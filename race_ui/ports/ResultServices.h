#pragma once
// What the podium scene and its popups ask of the folders above the race interface: the backend
// connection when it has to sign in again, the garage's models for the podium places, the lobby's
// tutorial runner and rating badges, the trophy tiers, and the session's final records. Until each
// folder installs its own, the stand-ins answer as a signed-in player without tutorials, badges,
// trophy tiers or session, and dress the podium with plain car models.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/UserCharacter.h"
#include "core/base/InstalledSlot.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

class CarModelDefine;

/// The backend connection as the podium signs in again after it was lost.
class IResultBackend {
public:
    using Done = std::function<void()>;
    using Fail = std::function<void(int code)>;

    virtual ~IResultBackend() = default;
    /// The connection is open and signed in (`WSConnection.IsConnected` and `isSignIn`). Stand-in: true.
    virtual bool IsSignedIn() { return true; }
    /// "signin" with the connection's stored qid and server name and the profile's name
    /// (`WSSignIn.SignInServer`). Stand-in: succeeds at once.
    virtual void SignInServer(Done onSuccess, Fail onFail) {
        if (onSuccess) onSuccess();
    }
    /// "loadUserProfile" with the connection's stored identity fields (`WSUser.LoadUserProfile`).
    /// Stand-in: succeeds at once.
    virtual void LoadUserProfile(Done onSuccess, Fail onFail) {
        if (onSuccess) onSuccess();
    }
    /// Sends the queued story level results again, one after the other
    /// (`WSGameLevel.FlushAllLevelUpdateRequest`). Stand-in: nothing.
    virtual void FlushAllLevelUpdateRequest() {}

    static void Install(std::shared_ptr<IResultBackend> backend) { InstalledSlot<IResultBackend>::Install(std::move(backend)); }
    static IResultBackend& Current() { return InstalledSlot<IResultBackend>::Current(); }
};

/// The garage's car models and avatars as the podium dresses its places.
class IPodiumGarage {
public:
    using Done = std::function<void()>;

    virtual ~IPodiumGarage() = default;
    /// Loads every car pattern texture, then `onDone` (`CarPatternSO.LoadAllPattern`). Stand-in: done at once.
    virtual void LoadAllPattern(Done onDone) {
        if (onDone) onDone();
    }
    /// Shows car `carID` on the place's car model switcher `holder` (`ChangeCarModel.ChangeCar`)
    /// and passes the marker of the shown model. Stand-in: a plain model named after the car under
    /// `holder`, with its marker and a look recorder.
    virtual void ChangeCar(Engine::GameObject& holder, std::int64_t carID, std::function<void(CarModelDefine& car)> onSuccess);
    /// Builds the avatar `data` on `avatar`, then `onDone` (`CharacterController.InitMultiModel`).
    /// Stand-in: done at once.
    virtual void InitMultiModel(Engine::GameObject& avatar, const UserGender& data, Done onDone) {
        if (onDone) onDone();
    }
    /// Plays animation `id` on the avatar (`ModelAnimatorController.SetAnimID`). Stand-in: nothing.
    virtual void SetAnimID(Engine::GameObject& avatar, int id) {}
    /// True when some clothing of `data` has a model configuration with `useHighHeels`. Stand-in: false.
    virtual bool UsesHighHeels(const UserGender& data) { return false; }
    /// Switches the avatar's high-heel animation layer (`UseHighHeels`). Stand-in: nothing.
    virtual void UseHighHeels(Engine::GameObject& avatar, bool use) {}

    static void Install(std::shared_ptr<IPodiumGarage> garage) { InstalledSlot<IPodiumGarage>::Install(std::move(garage)); }
    static IPodiumGarage& Current() { return InstalledSlot<IPodiumGarage>::Current(); }
};

/// The lobby's tutorial runner and rating badges as the result screens use them.
class IResultLobby {
public:
    /// Tutorial keys the result screens name (`TutorialKey`).
    static constexpr int kTutorialRace = 10;
    static constexpr int kPatternCar = 100;
    static constexpr int kWingCarFull = 102;

    virtual ~IResultLobby() = default;
    /// Ends the current step of tutorial `key` when it is showing (`TutorialController.EndCurrentStep`).
    /// Stand-in: nothing.
    virtual void EndCurrentStep(int key) {}
    /// Every tutorial is done (`IsCompleteTutorial`). Stand-in: true.
    virtual bool IsCompleteTutorial() { return true; }
    /// One of the extra tutorials `keys` is done (`CheckExtraTutorialComplete`). Stand-in: true.
    virtual bool CheckExtraTutorialComplete(const std::vector<int>& keys) { return true; }
    /// A condition flag of the tutorial record (`UserTutorial.cew`, `ccc` ...). Stand-in: false.
    virtual bool ConditionFlag(const std::string& name) { return false; }
    /// A copy of the rating badge of `MMR` under `parent`, showing its stars (`ConfigRanking.GetRankRenderer`
    /// for a badge in the 3D scene, else `GetRankDisplayer`, with `ShowRanking`). Stand-in: none.
    virtual Engine::GameObject* MakeRankBadge(std::int32_t MMR, Engine::GameObject& parent, bool inScene) { return nullptr; }

    static void Install(std::shared_ptr<IResultLobby> lobby) { InstalledSlot<IResultLobby>::Install(std::move(lobby)); }
    static IResultLobby& Current() { return InstalledSlot<IResultLobby>::Current(); }
};

/// One tier of the trophy road as the reward popup shows it.
struct TrophyTier {
    /// Trophies the tier needs.
    std::int64_t trophyScore = 0;
    Engine::Sprite sprite;
    /// The tier's index on the road.
    int index = 0;
};

/// The trophy road's tiers (`ConfigTrophyRewardsSO`).
class ITrophyRewards {
public:
    virtual ~ITrophyRewards() = default;
    /// The tier `trophy` has reached or works towards (`GetTrophyReward`). Stand-in: none.
    virtual std::optional<TrophyTier> GetTrophyReward(std::int64_t trophy) { return std::nullopt; }
    /// The tier at `index`, or none. Stand-in: none.
    virtual std::optional<TrophyTier> TierAt(int index) { return std::nullopt; }

    static void Install(std::shared_ptr<ITrophyRewards> rewards) { InstalledSlot<ITrophyRewards>::Install(std::move(rewards)); }
    static ITrophyRewards& Current() { return InstalledSlot<ITrophyRewards>::Current(); }
};

/// A racer's final record as the standings show it (the fields of `DataGameNetwork` they read).
struct StandingRecord {
    std::string userName;
    std::int64_t carID = 0;
    std::string uid;
    std::int32_t MMR = 0;
    std::int64_t avatar = 0;
    bool isSpectator = false;
    /// Nitro uses.
    std::int16_t nitroTime = 0;
    /// 1-based final place.
    std::int32_t positionEndGame = 0;
    /// Finish time (s); 0 or less for none.
    float timeEndGame = 0.0f;
    /// A recorded ghost of a shadow race.
    bool isShadow = false;
};

/// The session's and the recorder's final records, and the race's rating hook.
class IResultSession {
public:
    virtual ~IResultSession() = default;
    /// The race snapshot (`GameNetPortal.dicCache`) as (client id, record) in its order. Stand-in: empty.
    virtual std::vector<std::pair<std::uint64_t, StandingRecord>> RaceCache() { return {}; }
    /// The replayed ghosts' records (`RecordReplayManager.dicUserReplay`). Stand-in: empty.
    virtual std::vector<StandingRecord> ReplayRecords() { return {}; }
    /// The player's own recorded runs (`RecordReplayManager.dicUserRecord`). Stand-in: empty.
    virtual std::vector<StandingRecord> OwnRecords() { return {}; }
    /// The result and rating change of the race (`actionTrophyEndGame`), when installed. Stand-in: none.
    virtual std::optional<std::pair<Vexor::Drivora::EndGameResult, std::int32_t>> TrophyEndGame() { return std::nullopt; }

    static void Install(std::shared_ptr<IResultSession> session) { InstalledSlot<IResultSession>::Install(std::move(session)); }
    static IResultSession& Current() { return InstalledSlot<IResultSession>::Current(); }
};

}  // namespace Vexor::Drivora2
