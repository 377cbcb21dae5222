/*
 * Builds the race canvas in code and returns pointers to its screens: the HUD, layout editor,
 * large map, pause, settings, results and finish cinematic. The Make helpers create a screen's
 * object inactive, add its component and fill its references. BuildInGameUI connects the screens
 * with each other and wakes them near its end, so their creation hooks meet finished fields.
 * Button handlers capture references that are checked at the click, so a button may outlive its
 * target. HUD and editor get a set of controls each, filled with the same authored layouts.
 */
#include "race_ui/InGameUIScene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/objects/Objects.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "race/LargeMapController.h"
#include "race/MinimapController.h"
#include "race_ui/ControlLayouts.h"
#include "race_ui/EndGameCinematic.h"
#include "race_ui/EndGamePopup.h"
#include "race_ui/HudWidgets.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIDynamicButton.h"
#include "race_ui/PauseScreens.h"
#include "race_ui/SettingControlGamePlay.h"
#include "race_ui/StartGUI.h"
#include "race_ui/TurtorialInGame.h"

namespace Vexor::Drivora2 {

namespace {
using Mode = SettingSaveData::ControlMode;

// Both anchors are the same point, so the size delta is the real size and `at` is the offset of
// the pivot from that point. Anchor {1, 1} with {-80, -80} lies 80 units left of and 80 below the
// parent's top right corner.
Engine::RectTransform& Rect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 at,
                            Engine::Vector2 size) {
    Engine::RectTransform& rect = parent.CreateChild(name).AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

// The box is 240 by 60 for all labels; rows of labels in this file are spaced to suit that height.
Engine::Text& Label(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 at) {
    return Rect(parent, name, anchor, at, {240.0f, 60.0f}).GetGameObject().AddComponent<Engine::Text>();
}

/// The four control layouts of an owner over its controls.
template <typename Owner>
void FillLayouts(Owner& owner, const ControlObjects& controls) {
    // LayoutOfMode selects the owner's field for the mode, which lets one template serve both
    // InGameUI and SettingControlGamePlay. The spectator's layout is not among the four and is set
    // separately for the HUD.
    for (Mode mode : {Mode::CustomGas, Mode::AutoGas, Mode::AutoGasDritfLR, Mode::Accerometer})
        LayoutOfMode(owner, mode) = AuthoredLayout(mode, controls);
}

/// A button with an image under `parent` that runs `action` on a click.
Engine::Button& ClickButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 at,
                            std::function<void()> action) {
    Engine::GameObject& object = Rect(parent, name, anchor, at, {200.0f, 80.0f}).GetGameObject();
    object.AddComponent<Engine::Image>();
    Engine::Button& button = object.AddComponent<Engine::Button>();
    // The action is stored with the button and may run after its target is destroyed, so it must
    // capture a checked reference and not a plain one.
    button.OnClick().AddListener(std::move(action));
    return button;
}

/// Runs `call` on the component while it lives.
template <typename T>
std::function<void()> On(T& component, void (T::*call)()) {
    // Fits methods without arguments. Handlers that need a value, such as a tab's index or
    // Show(false), write their own lambda with the same check.
    return [ref = Engine::Ref<T>(component), call] {
        if (T* live = ref.Get()) (live->*call)();
    };
}

/// The large map, closed until its button opens it: a scroll view over the map image with the
/// player's marker, and a close button. Its object wakes once its fields are set.
LargeMapController& MakeLargeMap(Engine::GameObject& canvas) {
    constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
    Engine::GameObject& object = Rect(canvas, "LargeMap", kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}).GetGameObject();
    // Switched off before the component is added; BuildInGameUI turns it on when the references
    // below are filled.
    object.SetActive(false);
    LargeMapController& large = object.AddComponent<LargeMapController>();
    Engine::GameObject& content = Rect(object, "content", kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}).GetGameObject();
    Engine::RectTransform& view = Rect(content, "scrollMinimap", kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f});
    Engine::ScrollRect& scroll = view.GetGameObject().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& image = Rect(view.GetGameObject(), "imgMinimap", kCentre, {0.0f, 0.0f}, {2048.0f, 2048.0f});
    // The 2048 square image is larger than the 1280 by 720 view, which leaves 768 units to scroll
    // across and 1328 up and down.
    scroll.SetContent(&image);
    // A child of the image, not of the view, so the marker moves with the map when it is scrolled.
    Engine::RectTransform& marker = Rect(image.GetGameObject(), "markIconPlayer", kCentre, {0.0f, 0.0f}, {40.0f, 40.0f});
    marker.GetGameObject().AddComponent<Engine::Image>();
    ClickButton(content, "btnClose", {1.0f, 1.0f}, {-80.0f, -80.0f}, [ref = Engine::Ref<LargeMapController>(large)] {
        if (ref) ref->Show(false);
    });
    large.scrollMinimap = Engine::Ref<Engine::ScrollRect>(scroll);
    // The picture goes on the very object that is the scroll content, so imgMinimap and the
    // content share one rectangle.
    large.imgMinimap = Engine::Ref<Engine::Image>(image.GetGameObject().AddComponent<Engine::Image>());
    large.markIconPlayer = Engine::Ref<Engine::RectTransform>(marker);
    large.content = Engine::Ref<Engine::GameObject>(content);
    return large;
}

/// The pause screen: body with its rows, and the restart and quit questions.
PauseUI& MakePause(Engine::GameObject& canvas) {
    constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
    Engine::GameObject& object = canvas.CreateChild("PauseUI");
    // Anchors at opposite corners stretch the screen over the canvas, whatever the canvas size;
    // the other boxes hang from its centre.
    object.AddComponent<Engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    object.SetActive(false);
    PauseUI& pause = object.AddComponent<PauseUI>();
    Engine::GameObject& body = Rect(object, "content", kCentre, {0.0f, 0.0f}, {600.0f, 500.0f}).GetGameObject();
    pause.content = body;
    ClickButton(body, "btnResume", kCentre, {0.0f, 150.0f}, On(pause, &PauseUI::OnClickBtnResume));
    // Replay and Quit each get a row object as parent, while Resume and Controls sit on the body
    // itself. Whatever is done to the parent of btnReplay therefore touches that row alone.
    pause.btnReplay = ClickButton(Rect(body, "rowReplay", kCentre, {0.0f, 50.0f}, {600.0f, 90.0f}).GetGameObject(), "btnReplay", kCentre,
                                  {0.0f, 0.0f}, On(pause, &PauseUI::OnClickBtnReplay));
    pause.btnQuit = ClickButton(Rect(body, "rowQuit", kCentre, {0.0f, -50.0f}, {600.0f, 90.0f}).GetGameObject(), "btnQuit", kCentre,
                                {0.0f, 0.0f}, On(pause, &PauseUI::OnClickBtnQuit));
    pause.btnControls = ClickButton(body, "btnControls", kCentre, {0.0f, -150.0f}, On(pause, &PauseUI::OnClickBtnControls));
    for (const char* name : {"confirmReplay", "confirmQuit"}) {
        // The holder has no size and serves as a centre point and a switch: the visible box is its
        // child, so turning the holder off hides the whole question.
        Engine::GameObject& question = Rect(object, name, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}).GetGameObject();
        Engine::GameObject& box = Rect(question, std::string("content") + name, kCentre, {0.0f, 0.0f}, {500.0f, 300.0f}).GetGameObject();
        box.AddComponent<Engine::Image>();
        // One pass builds one question. For "confirmReplay" the replay fields and the replay
        // handler are used; the other name takes the quit ones.
        const bool replay = std::string(name) == "confirmReplay";
        (replay ? pause.confirmReplay : pause.confirmQuit) = question;
        (replay ? pause.contentConfirmReplay : pause.contentConfirmQuit) = box;
        ClickButton(box, "btnOK", kCentre, {0.0f, -80.0f},
                    replay ? On(pause, &PauseUI::OnClickBtnOKCOnfirmReplay) : On(pause, &PauseUI::OnClickBtnOKCOnfirmQuit));
    }
    return pause;
}

/// The result list: banner texts, the local time, Next and Retry, and the list with its row
/// template (place, suffix, name and time under "Rank" and "Info").
EndGamePopup& MakeEndGame(Engine::GameObject& canvas) {
    constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
    Engine::GameObject& object = canvas.CreateChild("EndGamePopup");
    object.AddComponent<Engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    object.SetActive(false);
    EndGamePopup& popup = object.AddComponent<EndGamePopup>();
    object.AddComponent<Engine::Animator>();
    Engine::GameObject& container = Rect(object, "EndgameContainer", kCentre, {0.0f, 0.0f}, {900.0f, 700.0f}).GetGameObject();
    popup.EndgameContainer = container;
    // The two banners share one position, so they are readable only when one of them is shown at a
    // time.
    popup.txtWin = Label(container, "txtWin", kCentre, {0.0f, 300.0f});
    popup.txtLose = Label(container, "txtLose", kCentre, {0.0f, 300.0f});
    popup.txtTimeResult = Label(container, "txtTimeResult", kCentre, {0.0f, 230.0f});
    ClickButton(container, "btnNext", kCentre, {150.0f, -300.0f}, On(popup, &EndGamePopup::OnCLickBtnNext));
    popup.btnRetry = ClickButton(container, "btnRetry", kCentre, {-150.0f, -300.0f}, On(popup, &EndGamePopup::OnCLickBtnReplay));
    Engine::GameObject& rows = Rect(container, "Rows", kCentre, {0.0f, 0.0f}, {800.0f, 400.0f}).GetGameObject();
    // The template for a result row sits among the rows it is copied for, and is handed over as
    // slotRankingPrefabs at the end.
    Engine::GameObject& slot = Rect(rows, "Slot", kCentre, {0.0f, 0.0f}, {800.0f, 60.0f}).GetGameObject();
    slot.AddComponent<Engine::Animator>();
    // Within the 800 wide row, Rank covers -360 to -240 and Info -200 to 400, which leaves 40
    // units between them and ends at the row's right edge.
    Engine::GameObject& rank = Rect(slot, "Rank", kCentre, {-300.0f, 0.0f}, {120.0f, 60.0f}).GetGameObject();
    Label(rank, "txt Stt", kCentre, {-20.0f, 0.0f});
    Label(rank, "txt ST", kCentre, {30.0f, 0.0f});
    Engine::GameObject& info = Rect(slot, "Info", kCentre, {100.0f, 0.0f}, {600.0f, 60.0f}).GetGameObject();
    Label(info, "txt Player Name", kCentre, {-150.0f, 0.0f});
    Label(info, "txt Result", kCentre, {200.0f, 0.0f});
    popup.slotRankingPrefabs = slot;
    return popup;
}

/// The finish cinematic with its overlay, animator and win effect.
EndGameCinematic& MakeCinematic(Engine::GameObject& canvas) {
    // An object of its own outside the canvas; only its overlay below is a child of the canvas.
    // Switching the cinematic's object off therefore does not hide the overlay.
    Engine::GameObject& object = Engine::GameObject::Create("EndGameCinematic");
    object.SetActive(false);
    EndGameCinematic& cinematic = object.AddComponent<EndGameCinematic>();
    object.AddComponent<Engine::Animator>();
    Engine::GameObject& overlay = canvas.CreateChild("canvasCinematic");
    overlay.AddComponent<Engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    cinematic.canvasCinematic = overlay;
    cinematic.winParticleFX = object.CreateChild("winParticleFX").AddComponent<Engine::ParticleSystem>();
    // Rises from 0 to 1 over the span 0 to 1, flat at both ends and 0.5 in the middle.
    cinematic.curverTimeScale = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return cinematic;
}

/// The in-race settings: two tabs (sound and language, controls), the four mode buttons, the
/// pictures of the modes and the way into the layout editor.
SettingIngame& MakeSettings(Engine::GameObject& canvas, Engine::GameObject& editor) {
    constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
    Engine::GameObject& object = canvas.CreateChild("SettingIngame");
    object.AddComponent<Engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    object.SetActive(false);
    SettingIngame& settings = object.AddComponent<SettingIngame>();
    settings.Bg = Rect(object, "Bg", kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}).GetGameObject();
    settings.Bg->AddComponent<Engine::Image>();
    Engine::GameObject& body = Rect(object, "content", kCentre, {0.0f, 0.0f}, {1000.0f, 600.0f}).GetGameObject();
    settings.content = body;
    Engine::GameObject& tabs = Rect(body, "tab", kCentre, {0.0f, 250.0f}, {600.0f, 80.0f}).GetGameObject();
    Engine::GameObject& pages = Rect(body, "tabContent", kCentre, {0.0f, -40.0f}, {1000.0f, 500.0f}).GetGameObject();
    settings.tab = tabs;
    settings.tabContent = pages;
    for (int i = 0; i < 2; ++i) {
        // The tabs land at x = -150 and 150. The index is captured by value, so each button keeps
        // its own number after the loop ends.
        ClickButton(tabs, "tab " + std::to_string(i), kCentre, {-150.0f + 300.0f * i, 0.0f},
                    [ref = Engine::Ref<SettingIngame>(settings), i] {
                        if (ref) ref->OnCLickTab(i);
                    });
        Rect(pages, "page " + std::to_string(i), kCentre, {0.0f, 0.0f}, {1000.0f, 500.0f});
    }
    // The tab row is centred at 250 and 80 high, so 210 is its lower edge, and x = -150 puts the
    // mark under tab 0.
    settings.imgMarkTab = Rect(body, "imgMarkTab", kCentre, {-150.0f, 210.0f}, {280.0f, 8.0f}).GetGameObject();
    // Pages are taken by child index, so the loop above must create them first and in order: child
    // 0 holds sound and language, child 1 the controls. Another child placed before them would
    // shift both.
    Engine::GameObject& sound = pages.Child(0);
    settings.sliderMusic =
        Rect(sound, "sliderMusic", kCentre, {0.0f, 150.0f}, {500.0f, 40.0f}).GetGameObject().AddComponent<Engine::Slider>();
    settings.sliderSound =
        Rect(sound, "sliderSound", kCentre, {0.0f, 70.0f}, {500.0f, 40.0f}).GetGameObject().AddComponent<Engine::Slider>();
    Engine::GameObject& language = Rect(sound, "dropdownLanguage", kCentre, {0.0f, -10.0f}, {500.0f, 60.0f}).GetGameObject();
    language.AddComponent<Engine::Image>();
    settings.dropdownLanguage = language.AddComponent<Engine::Dropdown>();
    Engine::GameObject& controls = pages.Child(1);
    Engine::GameObject& modes = Rect(controls, "contentBtnControls", kCentre, {0.0f, 150.0f}, {900.0f, 120.0f}).GetGameObject();
    settings.contentBtnControls = modes;
    // Hangs from the screen's object and not from the body, so hiding the body leaves the pictures
    // alone.
    Engine::GameObject& pictures = Rect(object, "turtorialContainer", kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}).GetGameObject();
    settings.turtorialContainer = pictures;
    for (int i = 0; i < 4; ++i) {
        // The buttons stand at x = -330, -110, 110 and 330; being 200 wide, they leave gaps of 20.
        // The index goes to OnClickBtnControl unchanged.
        Engine::Button& mode = ClickButton(modes, "mode " + std::to_string(i), kCentre, {-330.0f + 220.0f * i, 0.0f},
                                           [ref = Engine::Ref<SettingIngame>(settings), i] {
                                               if (ref) ref->OnClickBtnControl(i);
                                           });
        mode.GetGameObject().AddComponent<Engine::Animator>();
        Engine::GameObject& picture =
            Rect(pictures, "picture " + std::to_string(i), kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}).GetGameObject();
        picture.AddComponent<Engine::Animator>();
        // Added in the order of the buttons, so Tutorials[i] is the picture made along with mode
        // button i. Changing the order of one without the other would show the wrong picture.
        settings.Tutorials.emplace_back(picture.AddComponent<Engine::Image>());
        // The close button is a child of its picture and disappears with it.
        ClickButton(picture, "btnClose", {1.0f, 1.0f}, {-120.0f, -60.0f}, On(settings, &SettingIngame::HideTurtorial));
    }
    Engine::GameObject& speed = Rect(controls, "toggleSpeedAutomatic", kCentre, {-200.0f, 20.0f}, {300.0f, 60.0f}).GetGameObject();
    speed.AddComponent<Engine::Image>();
    settings.toggleSpeedAutomatic = speed.AddComponent<Engine::Toggle>();
    Engine::GameObject& driving = Rect(controls, "toggleDrivingAutomatic", kCentre, {200.0f, 20.0f}, {300.0f, 60.0f}).GetGameObject();
    driving.AddComponent<Engine::Image>();
    settings.toggleDrivingAutomatic = driving.AddComponent<Engine::Toggle>();
    settings.sliderSensitivity =
        Rect(controls, "sliderSensitivity", kCentre, {0.0f, -60.0f}, {500.0f, 40.0f}).GetGameObject().AddComponent<Engine::Slider>();
    ClickButton(controls, "btnShowTurtorial", kCentre, {-200.0f, -160.0f}, On(settings, &SettingIngame::OnClickBtnShowTurtorial));
    ClickButton(controls, "btnChangeLayout", kCentre, {200.0f, -160.0f}, On(settings, &SettingIngame::OnClickChangeLayout));
    ClickButton(body, "btnBack", {0.0f, 1.0f}, {120.0f, -60.0f}, On(settings, &SettingIngame::Hide));
    // The editor's object has to exist by now, which is why BuildInGameUI makes the editor before
    // the settings.
    settings.layoutControlSetting = editor;
    return settings;
}

// The rects run parallel to AuthoredControls(), so the index found in one list is used in the
// other; the two must keep the same order and length. A type that was not authored gives nullptr,
// and the HUD field then stays empty.
Engine::Button* ButtonOf(const ControlObjects& controls, GamePlayButtonType::GameBtnType type) {
    const auto& authored = AuthoredControls();
    for (std::size_t i = 0; i < authored.size(); ++i)
        if (authored[i].type == type) return controls.rects[i]->GetComponent<Engine::Button>();
    return nullptr;
}
}  // namespace

// The order matters. The controls come before the layouts and buttons that point at them, and the
// editor before the settings. Waking comes after all fields set up to then. The returned pointers
// own nothing; the objects belong to the scene.
InGameUIObjects BuildInGameUI() {
    using Type = GamePlayButtonType::GameBtnType;
    constexpr Engine::Vector2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kCentre{0.5f, 0.5f};
    InGameUIObjects made;
    Engine::GameObject& canvasObject = Engine::GameObject::Create("CanvasInGame");
    canvasObject.AddComponent<Engine::Canvas>();

    Engine::GameObject& hudObject = canvasObject.CreateChild("InGameUI");
    hudObject.AddComponent<Engine::RectTransform>();
    hudObject.SetActive(false);  // fields are authored before the creation hook runs
    InGameUI& hud = hudObject.AddComponent<InGameUI>();
    Engine::GameObject& container = hudObject.CreateChild("container");
    hud.container = container.AddComponent<Engine::RectTransform>();
    const ControlObjects controls = MakeControls(container, false);
    // The four layouts and the spectator's all point at this one set of controls, so loading a
    // layout rearranges the same buttons and replaces what the previous one set.
    FillLayouts(hud, controls);
    hud.LayoutSpectator = SpectatorLayout(controls);
    hud.BtnLeft = ButtonOf(controls, Type::Left);
    hud.BtnRight = ButtonOf(controls, Type::Right);
    hud.BtnBrake = ButtonOf(controls, Type::Brake);
    hud.BtnDrift = ButtonOf(controls, Type::Drift);
    hud.BtnNitro = ButtonOf(controls, Type::Nitros);
    hud.imgBtnNitro = hud.BtnNitro ? hud.BtnNitro->GetComponent<Engine::Image>() : nullptr;
    // The fill goes on the image's own object, where InGameUI's OnPlayerSelectedChange searches
    // for it. Without a nitro button the image is empty and this step is skipped.
    if (hud.imgBtnNitro) hud.imgBtnNitro->GetGameObject().AddComponent<BtnNitroController>().imgNitroAmount = hud.imgBtnNitro;
    // The stack slots beside the nitro button: a hidden template cloned once per stack.
    Engine::RectTransform& stackArea = Rect(container, "rectNitroStackArea", {1.0f, 0.0f}, {-160.0f, 410.0f}, {240.0f, 50.0f});
    hud.rectNitroStackArea = stackArea;
    Engine::RectTransform& slotTemplate = Rect(stackArea.GetGameObject(), "slotNitro", kCentre, {}, {50.0f, 50.0f});
    // OnPlayerSelectedChange finds the icon of a copied slot by the name "img Icon"; under another
    // name the slots would stay without a fill.
    Rect(slotTemplate.GetGameObject(), "img Icon", kCentre, {}, {44.0f, 44.0f}).GetGameObject().AddComponent<Engine::Image>();
    slotTemplate.GetGameObject().SetActive(false);
    hud.slotNitroPrefabs = slotTemplate;
    hud.btnReset = ButtonOf(controls, Type::Reset);
    // The reset button comes from the authored controls and may be missing, so the listener is
    // added only when there is one.
    if (hud.btnReset)
        hud.btnReset->OnClick().AddListener([ref = Engine::Ref<InGameUI>(hud)] {
            if (ref) ref->OnClickBtnReset();
        });
    // Made apart from the authored controls. The same object is given to InGameUIDynamicButton
    // below, which moves it to the gas slot of the CustomGas layout.
    Engine::GameObject& gas = Rect(container, "BtnGAS", {1.0f, 0.0f}, {-140.0f, 110.0f}, {170.0f, 200.0f}).GetGameObject();
    gas.AddComponent<Engine::Image>();
    hud.BtnGAS = gas.AddComponent<Engine::Button>();
    Engine::GameObject& pauseButton = Rect(container, "BtnPause", {1.0f, 1.0f}, {-80.0f, -80.0f}, {100.0f, 100.0f}).GetGameObject();
    pauseButton.AddComponent<Engine::Image>();
    pauseButton.AddComponent<Engine::Button>().OnClick().AddListener([ref = Engine::Ref<InGameUI>(hud)] {
        if (ref) ref->OnClickBtnPause();
    });
    // The labels at the left stand at -60, -120 and -180; with a height of 60 they touch but do
    // not overlap.
    hud.txtPosition = Label(container, "txtPosition", kTopLeft, {140.0f, -60.0f});
    hud.txtDist = Label(container, "txtDist", kTopLeft, {140.0f, -120.0f});
    hud.txtStopwatch = Label(container, "txtStopwatch", kTop, {0.0f, -60.0f});
    hud.txtAutoGasStatus = Label(container, "txtAutoGasStatus", kTopLeft, {140.0f, -180.0f});
    Engine::RectTransform& timeCount = Rect(container, "timeCountObject", kTop, {0.0f, -140.0f}, {300.0f, 80.0f});
    hud.timeCountObject = timeCount.GetGameObject();
    hud.txtTimeCount = Label(timeCount.GetGameObject(), "txtTimeCount", kCentre, {0.0f, 0.0f});
    // Box and banner start hidden, and ShowTimeCount and ShowSkillReward turn them on. The label
    // inside stays active on its own, so the box is what hides it at first.
    timeCount.GetGameObject().SetActive(false);
    Engine::RectTransform& skill = Rect(container, "skillRewards", kCentre, {0.0f, 160.0f}, {500.0f, 90.0f});
    hud.skillRewards = skill.GetGameObject();
    hud.txtSkillRewards = Label(skill.GetGameObject(), "txtSkillRewards", kCentre, {0.0f, 0.0f});
    skill.GetGameObject().SetActive(false);
    // Left active here; InGameUI's Awake hides it when the HUD wakes.
    Engine::GameObject& checkpoint = Rect(container, "checkpoint", kTop, {0.0f, -220.0f}, {400.0f, 80.0f}).GetGameObject();
    checkpoint.AddComponent<Engine::Animator>();
    // The checkpoint mode writes the bonus and the time left into these two texts by path.
    auto bannerText = [&](const std::string& group, float x, const std::string& text) {
        Engine::GameObject& outer = Rect(checkpoint, group, kCentre, {x, 0.0f}, {180.0f, 80.0f}).GetGameObject();
        Label(Rect(outer, "Label1", kCentre, {0.0f, 0.0f}, {180.0f, 80.0f}).GetGameObject(), text, kCentre, {0.0f, 0.0f});
    };
    // Together the two calls give the paths "Label1 (7)/Label1/Label3" on the left and "Label1
    // (3)/Label1/Text (3)" on the right. The names are looked up as they stand, so a changed one
    // would cut off its text.
    bannerText("Label1 (7)", -100.0f, "Label3");
    bannerText("Label1 (3)", 100.0f, "Text (3)");
    hud.checkpoint = checkpoint;
    // The HUD's object is woken below but its controls stay hidden until ShowHideAllUI(true) is
    // called.
    container.SetActive(false);

    Engine::GameObject& applier = hudObject.CreateChild("InGameUIDynamicButton");
    // Has a switch of its own, so that waking the HUD above it does not enable it at the same
    // moment.
    applier.SetActive(false);
    applier.AddComponent<InGameUIDynamicButton>().btnGas = gas;

    Engine::GameObject& editorObject = canvasObject.CreateChild("SettingControlGamePlay");
    Engine::RectTransform& editorRect = editorObject.AddComponent<Engine::RectTransform>();
    editorRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    editorObject.AddComponent<Engine::Image>();
    // A canvas of its own: the settings screen moves the editor to the scene's root when it opens it.
    Engine::Canvas& editorCanvas = editorObject.AddComponent<Engine::Canvas>();
    // Drawn above canvases with a lower sorting order.
    editorCanvas.SetSortingOrder(10);
    // Unlike the other screens, the editor is not woken at the end of this function and stays off
    // until it is opened.
    editorObject.SetActive(false);
    SettingControlGamePlay& editor = editorObject.AddComponent<SettingControlGamePlay>();
    editor.canvas = editorCanvas;
    // A second set of controls: moving one in the editor leaves the HUD's own buttons where they
    // are.
    FillLayouts(editor, MakeControls(editorObject, true));
    Engine::GameObject& exit = Rect(editorObject, "btnExitSetting", {1.0f, 1.0f}, {-80.0f, -80.0f}, {100.0f, 100.0f}).GetGameObject();
    exit.AddComponent<Engine::Image>();
    editor.btnExitSetting = exit.AddComponent<Engine::Button>();
    Engine::GameObject& reset = Rect(editorObject, "btnDefault", {1.0f, 1.0f}, {-200.0f, -80.0f}, {100.0f, 100.0f}).GetGameObject();
    reset.AddComponent<Engine::Image>();
    editor.btnDefault = reset.AddComponent<Engine::Button>();
    Engine::GameObject& focus = Rect(editorObject, "focusGO", kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}).GetGameObject();
    editor.focusGO = focus;
    // The four handles start at the same centre point with no offset; nothing here spreads them to
    // the corners their names suggest.
    for (const char* handle : {"ScaleUpLeft", "ScaleUpRight", "ScaleDownLeft", "ScaleDownRight"})
        Rect(focus, handle, kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}).GetGameObject().AddComponent<Engine::Image>();
    focus.SetActive(false);
    Engine::GameObject& scalePanel = Rect(editorObject, "ScalePanel", kTop, {0.0f, -80.0f}, {400.0f, 60.0f}).GetGameObject();
    editor.ScalePanel = scalePanel;
    // ScaleGroup and focusGO are one object, so switching either of them switches the frame and
    // its handles together.
    editor.ScaleGroup = focus;
    Engine::Slider& slider =
        Rect(scalePanel, "sliderScalePercentage", kCentre, {-60.0f, 0.0f}, {260.0f, 40.0f}).GetGameObject().AddComponent<Engine::Slider>();
    editor.sliderScalePercentage = slider;
    // The slider's value is passed on unchanged, so its range is the range that changeScale has to
    // accept.
    slider.OnValueChanged().AddListener([ref = Engine::Ref<SettingControlGamePlay>(editor)](float value) {
        if (ref) ref->changeScale(value);
    });
    editor.txtScalePercentage = Label(scalePanel, "txtScalePercentage", kCentre, {140.0f, 0.0f});
    scalePanel.SetActive(false);

    // The minimap's panel, parent of the pick-up icons, and the button that opens the large map.
    Engine::RectTransform& minimapPanel = Rect(container, "minimap", kTopLeft, {130.0f, -320.0f}, {200.0f, 200.0f});
    // A scene without a minimap controller still gets the panel; it is then simply not connected.
    if (MinimapController* minimap = MinimapController::Instance()) minimap->minimap = Engine::Ref<Engine::RectTransform>(minimapPanel);
    LargeMapController& largeMap = MakeLargeMap(canvasObject);
    // The large map has to be made before this button, which refers to it.
    ClickButton(container, "btnLargeMap", kTopLeft, {130.0f, -460.0f}, [ref = Engine::Ref<LargeMapController>(largeMap)] {
        if (ref) ref->Show(true);
    });

    SettingIngame::RegisterSpriteReader();
    PauseUI& pause = MakePause(canvasObject);
    SettingIngame& settings = MakeSettings(canvasObject, editorObject);
    EndGamePopup& endGame = MakeEndGame(canvasObject);
    EndGameCinematic& cinematic = MakeCinematic(canvasObject);

    // The HUD wakes first, so its Awake has loaded the saved mode's layout before the applier is
    // enabled. The applier then finds the HUD and writes the player's manual layout over it. In
    // the opposite order Awake would load last.
    hudObject.SetActive(true);
    applier.SetActive(true);
    // Each screen registers and hides its body when created; the registry shows it when opened.
    pause.GetGameObject().SetActive(true);
    settings.GetGameObject().SetActive(true);
    largeMap.GetGameObject().SetActive(true);
    endGame.GetGameObject().SetActive(true);
    cinematic.GetGameObject().SetActive(true);
    made.endGame = &endGame;
    made.cinematic = &cinematic;
    made.hud = &hud;
    made.editor = &editor;
    made.pause = &pause;
    made.settings = &settings;
    made.largeMap = &largeMap;
    made.start = &StartGUI::Build(canvasObject);
    // Filled only after the HUD woke, because the start screen has just been built; InGameUI's
    // Awake therefore must not count on BtnStartGAS.
    hud.BtnStartGAS = made.start->btnGas;
    made.tutorial = &BuildTurtorialInGame();
    return made;
}

}  // namespace Vexor::Drivora2
