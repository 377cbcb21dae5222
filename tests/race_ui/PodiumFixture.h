#pragma once
// The podium scene built in code over the reward screens' popup layer, with recording doubles of
// the backend's sign-in, the garage's podium models, the lobby, the trophy road and the session.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/ports/SaveRecordsConfig.h"
#include "app/screens/WaitingPopup.h"
#include "race/ports/StoryRaces.h"
#include "race_ui/EndGameRewardPopup.h"
#include "race_ui/GameResultCinematic.h"
#include "race_ui/GameResultLeaderBoardPopup.h"
#include "race_ui/PodiumScene.h"
#include "race_ui/ports/ResultServices.h"
#include "tests/items/RewardsFixture.h"

namespace PodiumRig {

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;
using Vexor::Drivora::UserIngameData;

/// The backend's sign-in: each answer taken from the front of a script (success when empty).
struct FakeResultBackend final : IResultBackend {
    bool signedIn = true;
    /// Codes of the next sign-ins; 0 succeeds.
    std::vector<int> signInCodes;
    /// Codes of the next profile loads; 0 succeeds.
    std::vector<int> profileCodes;
    std::vector<std::string> calls;

    bool IsSignedIn() override { return signedIn; }
    void SignInServer(Done onSuccess, Fail onFail) override { Answer("signin", signInCodes, onSuccess, onFail); }
    void LoadUserProfile(Done onSuccess, Fail onFail) override { Answer("loadUserProfile", profileCodes, onSuccess, onFail); }
    void FlushAllLevelUpdateRequest() override { calls.push_back("flushLevels"); }

private:
    void Answer(const char* name, std::vector<int>& codes, const Done& onSuccess, const Fail& onFail) {
        calls.push_back(name);
        const int code = codes.empty() ? 0 : codes.front();
        if (!codes.empty()) codes.erase(codes.begin());
        if (code == 0) {
            signedIn = true;
            if (onSuccess) onSuccess();
        } else if (onFail) {
            onFail(code);
        }
    }
};

/// The garage's podium models: plain cars from the stand-in, patterns that may never load, and
/// avatars whose outfits may need high heels.
struct FakePodiumGarage final : IPodiumGarage {
    bool patternsLoad = true;
    bool highHeels = false;
    std::vector<std::pair<std::string, int>> animations;
    void LoadAllPattern(Done onDone) override {
        if (patternsLoad && onDone) onDone();
    }
    void SetAnimID(Engine::GameObject& avatar, int id) override { animations.emplace_back(avatar.Parent()->Name(), id); }
    bool UsesHighHeels(const UserGender&) override { return highHeels; }
};

/// The lobby's tutorial runner and conditions.
struct FakeResultLobby final : IResultLobby {
    bool complete = true, extraComplete = false, cew = false, ccc = false;
    std::vector<int> ended;
    void EndCurrentStep(int key) override { ended.push_back(key); }
    bool IsCompleteTutorial() override { return complete; }
    bool CheckExtraTutorialComplete(const std::vector<int>&) override { return extraComplete; }
    bool ConditionFlag(const std::string& name) override { return name == "cew" ? cew : name == "ccc" ? ccc : false; }
};

/// Trophy tiers at the given scores.
struct FakeTrophies final : ITrophyRewards {
    std::vector<std::int64_t> scores;
    std::optional<TrophyTier> GetTrophyReward(std::int64_t trophy) override {
        for (std::size_t i = 0; i < scores.size(); ++i)
            if (trophy < scores[i] || i + 1 == scores.size()) return TierAt(static_cast<int>(i));
        return std::nullopt;
    }
    std::optional<TrophyTier> TierAt(int index) override {
        if (index < 0 || index >= static_cast<int>(scores.size())) return std::nullopt;
        return TrophyTier{scores[static_cast<std::size_t>(index)], Engine::Sprite::Create("tier" + std::to_string(index), 10, 10), index};
    }
};

/// The experience table 0, 100, 300, 800, 1300 for levels 1 to 5.
struct LevelTable final : ISaveRecordsConfig {
    std::int64_t GetRequireXP(std::int64_t level) override {
        static const std::int64_t table[] = {0, 0, 100, 300, 800, 1300};
        return level >= 1 && level <= 5 ? table[level] : 1000000;
    }
};

/// The race tutorial shows while `showing`.
struct FakeRaceTutorial final : IRaceTutorial {
    bool showing = false;
    bool IsShowingTutorial(int key) override { return showing && key == kTutorialRace; }
};

class PodiumTest : public RewardsTest {
protected:
    PodiumTest() {
        ports.Use<IResultBackend>(signIn);
        ports.Use<IPodiumGarage>(garage);
        ports.Use<IResultLobby>(lobby);
        ports.Use<ITrophyRewards>(trophies);
        ports.Use<ISaveRecordsConfig>(std::make_shared<LevelTable>());
        ports.Use<IRaceTutorial>(raceTutorial);
        Localization::SetLanguageFile({"table", kStrings});
        WaitingPopup::RegisterTemplates();
        popups->AddTemplate("WaitingPopup");
        RegisterPodiumTemplates();
        AddPodiumPopupTemplates(*popups);
        game = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game->ModePlay = EModePlay::Story;
        game->Result = EndGameResult::Win;
        Profile().name = "me";
    }

    /// A racer named `name` in car `carID`.
    static UserIngameData Racer(const std::string& name, std::int64_t carID = 70) {
        UserIngameData racer;
        racer.userName = name;
        racer.carID = carID;
        racer.CarData.paintId = 3;
        racer.CarData.patternId = 0;
        racer.CarData.rimId = 20;
        racer.CarData.rimColorId = 21;
        racer.CarData.wingId = -1;
        return racer;
    }
    /// Builds the podium and runs frames until it has loaded (at most 30 s).
    GameResultCinematic& Podium() {
        objects = BuildPodiumScene();
        for (int i = 0; i < 1800 && !objects.cinematic->IsLoaded(); ++i) Engine::Loop::Advance(1);
        return *objects.cinematic;
    }
    EndGameRewardPopup* RewardPopup() { return popups->GetActiveFrame<EndGameRewardPopup>(); }

    std::shared_ptr<FakeResultBackend> signIn = std::make_shared<FakeResultBackend>();
    std::shared_ptr<FakePodiumGarage> garage = std::make_shared<FakePodiumGarage>();
    std::shared_ptr<FakeResultLobby> lobby = std::make_shared<FakeResultLobby>();
    std::shared_ptr<FakeTrophies> trophies = std::make_shared<FakeTrophies>();
    std::shared_ptr<FakeRaceTutorial> raceTutorial = std::make_shared<FakeRaceTutorial>();
    GameManager* game = nullptr;
    PodiumSceneObjects objects;

private:
    static inline const char* kStrings =
        "key,en\n"
        "key_116,OK\n"
        "key_115,Later\n"
        "key_account_logged,Signed in elsewhere\n"
        "key_signin_server_fail,Sign-in failed\n"
        "key_voteGame,Rate us\n"
        "key_rateus,Rating\n";
};

}  // namespace PodiumRig
