#pragma once
// The race as the client's race messages reach it in the game: the race parameters and the scene
// loader, the intros, the race controller and its play mode, the finish cinematic, the result
// popup and the multiplayer rewards.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "multiplayer/RaceClient.h"
#include "multiplayer/ui/MultiConfig.h"

namespace Vexor::Drivora2 {

/// The game's race for the session's client handlers.
class RaceClientPort final : public IRaceClient {
public:
    explicit RaceClientPort(std::shared_ptr<MultiConfigContainer> config);

    void SetUpRace(const TrackDataNetwork& trackData) override;
    void LoadRaceScene(int chapterIndex, int raceIndex, std::function<void()> onLoaded) override;
    void OnRaceSceneLoaded(bool isRank, int chapterIndex, int raceIndex) override;
    void ShowIntroMap(std::function<void()> onComplete) override;
    void HideLoadingThenEnableAudio() override;
    void StartCarIntro(std::function<void()> onComplete) override;
    void CountDown(int step) override;
    void OnHandleSyncInput(std::uint64_t id, float rawSteer, float steer, float accel, bool drift, bool useNitro) override;
    /// With a car and not a spectator: at half of the track's nodes or more asks the server to end
    /// the race in the local player's favour, else goes back to the garage.
    void OnHandleCheckWinInstead(std::uint64_t id) override;
    /// The start display's end countdown: "3", "2", "1", then `onEndCount`.
    void CountDownEndGame(std::function<void()> onEndCount) override;
    bool IsResultPopupActive() override { return resultShown; }
    std::vector<RaceResultEntry> FillAllCarIntoResult() override;
    void ShowResultPopup(const std::vector<RaceResultEntry>& results, EGameResult result) override;
    void EndRace() override;
    bool HasPlayer(std::uint64_t id) override;
    std::optional<std::uint64_t> FollowedPlayerId() override;
    void HideAllNumber() override;
    void PlayEndCinematic(EGameResult result, std::function<void()> onComplete) override;
    void CountRankedQuest() override;
    std::optional<MultiChapterReward> ChapterRewards(int chapterIndex) override;

private:
    std::shared_ptr<MultiConfigContainer> config;
    bool resultShown = false;  // the result popup of this race is shown
};

}  // namespace Vexor::Drivora2
