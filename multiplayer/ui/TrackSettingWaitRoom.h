#pragma once
// The room's track settings: the owner picks the race, laps, mode and room size and confirms;
// every player's room screen shows the settings last received.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/RoomRecords.h"
#include "multiplayer/ui/RoomStory.h"

namespace Vexor::Drivora2 {

/// The track settings view of the room screen.
class TrackSettingWaitRoom : public Engine::Component {
public:
    /// Race navigation for the working copy.
    struct NavigationState {
        bool canPrevious = false;
        bool canNext = false;
        bool nextGoesToNextChapter = false;
        bool previousGoesToPreviousChapter = false;
    };

    Engine::Ref<Engine::Button> btnNext, btnPrevious, btnOke, btnCancel, btnSetting, btnNextLoopCount, btnPrevLoopCount, btnNextGameMode,
        btnPrevGameMode, btnNextPlayers, btnPrevPlayers;
    Engine::Ref<Engine::Text> txtChapter, txtName, txtInfoRaceName, txtTrackLength, txtInfoLength, txtTrackLoop, txtTrackGameMode,
        txtPlayers;
    Engine::Ref<Engine::Image> imgIconMode;
    Engine::Ref<Engine::GameObject> loopContainer, goSelectMapButtons, goModeAndPlayers;
    std::string iconMode;  // icon name last drawn for the mode

    /// The confirmed settings (the last sent or received).
    std::optional<TrackDataNetwork> trackData;
    /// The working copy the buttons change.
    std::optional<TrackDataNetwork> settingTrackData;

    /// Binds the buttons and points the create-room tutorial at its two groups.
    void Start() override;
    /// The owner's defaults: current chapter, race 0 (or the next long enough), 1 lap, Normal, the room's size; sent and drawn.
    void Init();
    /// New settings from the room; a chapter or race the story does not hold is logged and ignored.
    void HandleNetworkTrackSetting(const TrackDataNetwork& data);
    /// Redraws the view from the working copy.
    void UpdateUI();
    /// The settings button: redraws.
    void OnShow() { UpdateUI(); }
    /// The confirm button: the working copy becomes the confirmed one and is sent.
    void UpdateNetworkTrackSetting();
    /// Next race, passing over races too short for the laps.
    void OnNextClick();
    /// Previous race, passing over races too short for the laps.
    void OnPreviousClick();
    /// The navigation flags of the working copy.
    NavigationState CheckNext_PreviousState() const;
    /// True when race raceIndex + diff of the working copy's chapter is under 3 km for its laps.
    bool checkLengthNotEnoughForMP(int diff) const;
    /// The players text: present non-spectators / confirmed size.
    void RecheckPlayer();
    void OnNextLoopCount();
    void OnPrevLoopCount();
    void OnChangeGameMode();
    void OnNextPlayers();
    void OnPrevPlayers();

    /// The length text for a track of `metres` raced `laps` times ("5.4 km", "3 km").
    static std::string LengthText(float metres, int laps);
    /// Adds the view's widgets under `root` and returns the view.
    static TrackSettingWaitRoom& Build(Engine::GameObject& root);

private:
    NavigationState NavigationIn(const std::vector<RoomStoryChapter>& chapters) const;

    bool bound = false;
};

}  // namespace Vexor::Drivora2
