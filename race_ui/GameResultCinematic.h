#pragma once
// The podium scene: the race's best players on their places with their cars and avatars, played
// by the scene's timeline; its result step signs in again when the connection was lost and opens
// the standings (multiplayer and shadow races) or the reward popup.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/account/UserIngameData.h"
#include "engine/objects/Objects.h"
#include "engine/render/Animator.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

class CarModelDefine;
class GameResultCinematic;

/// A place's name board in the 3D scene.
class UserInfoRenderer : public Engine::Component {
public:
    /// Parent of the rating badge.
    Engine::Ref<Engine::GameObject> RankSlot;
    Engine::Ref<Engine::Text> txtName, txtCar;
    /// The first-place marker.
    Engine::Ref<Engine::GameObject> TopRenderer;
    Engine::Ref<Engine::Image> srAvatar;
    Engine::Ref<Engine::GameObject> tfAvatar;

    /// The racer's badge, name, car and avatar picture.
    void ShowInfo(const Vexor::Drivora::UserIngameData& data);
    /// Shows or hides the first-place marker.
    void ActiveTopRenderer(bool isActive);
};

/// The best player's card on the screen.
class UserInfoUI : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> RankSlot;
    Engine::Ref<Engine::Text> txtName, txtCar;
    Engine::Ref<Engine::Image> imgAvatar;

    /// Activates the card with the racer's badge, name, car and avatar picture.
    void ShowInfo(const Vexor::Drivora::UserIngameData& data);
};

/// One podium place: its car model switcher, its avatar and an optional name board.
class GameResultModel : public Engine::Component {
public:
    /// Holder of the place's car model.
    Engine::Ref<Engine::GameObject> CarModel;
    /// The place's avatar.
    Engine::Ref<Engine::GameObject> Character;
    Engine::Ref<UserInfoRenderer> UserInfo;
    /// The marker of the car shown, once ready.
    Engine::Ref<CarModelDefine> Car;
    /// The last animation id played on the avatar (-1 before any).
    int animID = -1;

    /// Dresses the place for one racer: `onDoneModel` once the avatar is built, `onDoneCar` once the
    /// car wears its look. An error is logged and the place then never reports done.
    void InitModel(GameResultCinematic& cinematic, const Vexor::Drivora::UserIngameData& data, std::function<void()> onDoneModel,
                   std::function<void()> onDoneCar);
    /// Applies a car look to the podium car `car`, its decals for `instanceID`.
    static void ApplyCarCustomizeData(CarModelDefine& car, const UserCarCustomize& look, int instanceID);
    /// Plays animation `id` on the avatar.
    void SetAnimID(int id);
};

/// The overlay's first-place line; only the timeline may call it.
class TopUI : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtTop, txtName, txtCar;
    Engine::Ref<Engine::Animator> DOAnim;

    /// Sets the three texts and plays the line's animation.
    void ActiveTop(int top, const std::string& name, const std::string& car);
};

/// The overlay's end part; only the timeline may call it.
class GameResultUI : public Engine::Component {
public:
    Engine::Ref<TopUI> Top1;
    Engine::Ref<Engine::GameObject> End;

    /// Activates `End`.
    void ActiveAll();
};

/// The podium scene's controller.
class GameResultCinematic : public Engine::Component {
public:
    /// Animation ids of a winner and a loser.
    static constexpr int ANIM_WIN = 1;
    static constexpr int ANIM_LOSE = 7;
    /// Longest wait for the patterns and decals, then for the places (s of game time).
    static constexpr float kLoadTimeout = 10.0f;
    /// Where the podium's avatar is raised by high heels (local y).
    static constexpr float kHighHeelsLift = 0.047f;

    Engine::Ref<GameResultModel> Top1;
    Engine::Ref<GameResultModel> All_Top3, All_Top2, All_Top1;
    Engine::Ref<UserInfoUI> MvpUI;
    Engine::Ref<Engine::Button> BtnSkip;
    /// Timeline time of the full podium and of the result step (s).
    float timeShowAll = 6.0f;
    float timeShowResult = 14.0f;
    /// The podium's car markers, in the order they were shown.
    std::vector<Engine::Ref<CarModelDefine>> List_CarModels;
    Engine::Ref<Engine::Timeline> Director;

    /// The scene's controller, or nullptr.
    static GameResultCinematic* Instance();
    /// True once the places are dressed (or given up on) and the timeline plays.
    bool IsLoaded() const { return loaded; }

    /// Timeline marks.
    void _ActiveSingleTop1();
    void _ActiveAllTop();
    void _ShowResult();
    /// The skip button: the timeline to the result step, which runs at once.
    void _SkipToResult();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Assets, Models, Done };

    void DressPlaces();
    void LoadingDone();
    /// The standings or the reward popup.
    void GoNext();
    /// Signs in again and loads the profile, retried until it succeeds.
    void OnReconect();
    void RequestCreateOrUpdateUserOnDatabase();

    Phase phase = Phase::Assets;
    float waited = 0.0f;
    bool donePattern = false, doneDecal = false;
    int countDoneModel = 0, countDoneCar = 0, total = 2;
    bool loaded = false;
};

}  // namespace Vexor::Drivora2
