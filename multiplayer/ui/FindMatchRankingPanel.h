#pragma once
// The ranked match search: the screen that polls the backend's matchmaking until a match's room
// is found and joins it, and the chapter button that starts the search.
#include <cstdint>
#include <optional>
#include <vector>

#include "backend/connection/WSBaseResponse.h"
#include "core/ui/BasePopup.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

/// The search screen on the panel layer. It drives the matchmaking state by polling in real
/// time: "updateFindMatch" every 2 s while Waiting, "updateAcceptMatch" every 1 s while Ready.
class FindMatchRankingPanel : public Vexor::Lib::UI::BasePopup {
public:
    static constexpr float kWaitingPollSeconds = 2.0f;
    static constexpr float kReadyPollSeconds = 1.0f;

    std::vector<Engine::Ref<Engine::Image>> listCar;
    std::optional<Engine::Sprite> activateCar;
    std::optional<Engine::Sprite> disableCar;
    Engine::Ref<Engine::Image> loadingBar;
    int playerCount = 0;
    Engine::Ref<Engine::Image> BGLoadingChapter;
    Engine::Ref<Engine::Text> txtChapter;
    Engine::Ref<Engine::Text> txtServerName;
    float t = 0.0f;               // fill of the loading bar, 0 to 1
    float updateFindMath = 0.0f;  // s (real time) until the next poll

    /// The popup's show, then the chapter name, a poll on the next frame, the own car lit and
    /// the server name.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// The popup's hide, then the chapter picture cleared.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Sets the chapter picture.
    void SetChapterImage(std::optional<Engine::Sprite> sprite);
    /// Lights the first `predict` car icons and dims the rest.
    void UpdatePlayer(int predict);
    /// Cancels the search; the screen goes back once the cancel is answered or fails.
    void OnBack();
    /// The polls (unscaled time) and the loading bar (game time).
    void Update() override;

    /// Handles an "updateAcceptMatch" reply: a non-empty "roomData" ends the search and joins.
    void OnAcceptReply(const JObject& reply);

    /// Registers the template "FindMatchRankingPanel" (eight car icons).
    static void RegisterTemplates();

private:
    void PollFailed(const char* state, int code);
    bool leaving = false;  // the search was cancelled or completed: no more polls are handled
};

/// A ranked chapter button: sets the race's chapter, sends "beginFindMatch" with the profile's
/// rating and, once accepted, opens the search screen with the chapter picture.
class MapSelectItem : public Engine::Component {
public:
    Engine::Ref<Engine::Button> btn;
    std::optional<Engine::Sprite> imgChapter;
    std::int32_t chapterID = 0;

    /// Starts the search for this chapter.
    void OnClick();
    void Start() override;
};

}  // namespace Vexor::Drivora2
