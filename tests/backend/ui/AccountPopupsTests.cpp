// The name input, the account deletion with its typed word and the status popup, on a popup
// layer over a connection to the fake backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/LoadingPopup.h"
#include "app/screens/WaitingPopup.h"
#include "backend/ui/login/AccountPopups.h"
#include "core/base/UiSounds.h"
#include "core/sound/RacingSoundManager.h"
#include "core/sound/SoundClipsSO.h"
#include "core/sound/SoundManager.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "engine/input/Screen.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Ui.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

/// Counts the question sounds.
class SoundRecorder : public Vexor::Lib::UI::IUiSoundPlayer {
public:
    // The comparison yields 1 for a question sound and 0 for another kind.
    void Play(Vexor::Lib::UI::UiSound sound) override { questions += sound == Vexor::Lib::UI::UiSound::QuestionMessage; }
    int questions = 0;
};

/// The login screen's side of the deletion: notes the scenes loaded when it is called.
struct LoginRecorder {
    void OpenAndDeleteAccount() {
        // Names are copied at the moment of the call, since the scenes may be unloaded by the time
        // the test reads them.
        std::vector<std::string> names;
        for (const Engine::Scene* scene : Engine::Scenes::Loaded()) names.push_back(scene->Name());
        calls.push_back(names);
    }
    std::vector<std::vector<std::string>> calls;
};

class AccountPopupsTest : public FacadeTest {
protected:
    AccountPopupsTest() {
        Engine::Screen::SetResolution(1000, 500);
        // Templates are registered before anything instantiates them by name or adds them to the
        // popup layer.
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        LoadingPopup::RegisterTemplate();
        RegisterAccountPopupTemplates();
        Vexor::Drivora::GameScenes::Register();
        Engine::GameObject& hud = Engine::GameObject::Create("HUDManager");
        hud.AddComponent<Vexor::Lib::UI::HUDManager>();
        auto& canvas = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(10);
        popups = &canvas.GetGameObject().AddComponent<PopupHUD>();
        AddAccountPopupTemplates(*popups);
        auto& loaderCanvas = Engine::GameObject::Create("SceneManager").AddComponent<Engine::Canvas>();
        loader = &loaderCanvas.GetGameObject().AddComponent<Vexor::Drivora::SceneManager>();
        loader->IsPersistent = true;
        loader->PopupLoad = Engine::Ref<LoadingPopup>(
            Engine::Templates::Instantiate("LoadingPopup", &loaderCanvas.GetGameObject())->GetComponent<LoadingPopup>());
        // A completed deletion loads another scene. Objects not kept would go with the old one and
        // leave the fixture's popup, loader and connection pointers dangling.
        for (Engine::GameObject* kept : {&hud, &canvas.GetGameObject(), &loaderCanvas.GetGameObject(), &conn->GetGameObject()})
            Engine::Scenes::KeepAcrossLoads(*kept);
        Engine::Scenes::AddLoadedListener([this](Engine::Scene& scene, Engine::LoadMode) { entered.push_back(scene.Name()); });
        sounds = ports.Use<Vexor::Lib::UI::IUiSoundPlayer>(std::make_shared<SoundRecorder>());
        // The capture copies the shared pointer, so the static hook keeps the recorder alive by
        // itself and does not refer to the fixture.
        DeleteAccountPopup::openLoginAndDeleteAccount = [login = login] { login->OpenAndDeleteAccount(); };
        clips.FillPlaceholders();
    }
    // The hook is static, so it is emptied here to keep one test's recorder out of the next.
    ~AccountPopupsTest() override { DeleteAccountPopup::openLoginAndDeleteAccount = {}; }

    /// Opens the deletion popup with the word typed, and presses its confirm button.
    DeleteAccountPopup& ConfirmDeletion(const std::string& typed) {
        DeleteAccountPopup* popup = popups->Show<DeleteAccountPopup>();
        Engine::Loop::AdvanceSeconds(0.3);
        // Typed after the show, because a show empties the field.
        popup->confirmField->SetText(typed);
        Engine::EventSystem::Click(popup->btnConfirm->GetGameObject());
        return *popup;
    }
    static bool MusicPlays() { return Vexor::Utilities::SoundManager::Instance()->BGM().IsPlaying(); }

    PopupHUD* popups = nullptr;
    Vexor::Drivora::SceneManager* loader = nullptr;
    std::shared_ptr<SoundRecorder> sounds;
    std::shared_ptr<LoginRecorder> login = std::make_shared<LoginRecorder>();
    std::vector<std::string> entered;  // scenes loaded since the test began
    Vexor::Drivora::SoundClipsSO clips;
};

}  // namespace

TEST_F(AccountPopupsTest, TheDeletionWordIsOkTrimmedInAnyCase) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Blanks, tabs and line ends are dropped at the ends only: "o k" keeps its inner blank and is
    // refused, and a word of blanks becomes empty and is refused too.
    const Case cases[] = {{"ok", true}, {" OK ", true}, {"\tOk\n", true}, {"okay", false}, {"", false}, {"   ", false}, {"o k", false}};
    for (const Case& c : cases) EXPECT_EQ(DeleteAccountPopup::IsConfirmWord(c.typed), c.accepted) << '"' << c.typed << '"';

    // The reply plays no part in this test, which looks at whether a request is sent and with what
    // content.
    Refuse("deleteAccount", 500);
    for (const char* refused : {"okay", ""}) {
        const int before = sounds->questions;
        DeleteAccountPopup& popup = ConfirmDeletion(refused);
        EXPECT_EQ(sounds->questions, before + 2) << refused;  // the show's, then the refusal's
        EXPECT_TRUE(popup.Showed()) << refused;
        EXPECT_EQ(popups->GetActiveFrame<WaitingPopup>(), nullptr);
        // Hidden before the next word, so that the next show is a new one with its own question
        // sound; the count of two depends on it.
        popups->Hide<DeleteAccountPopup>({}, true);
    }
    // Gives a wrongly sent request a few frames to reach the server before the check that none
    // did.
    Frames(5);
    EXPECT_TRUE(server.EventsNamed("deleteAccount").empty());

    // Each show empties what was typed before.
    DeleteAccountPopup& again = ConfirmDeletion(" OK ");
    EXPECT_FALSE(again.Showed());
    EXPECT_NE(popups->GetActiveFrame<WaitingPopup>(), nullptr);
    ASSERT_TRUE(Run([&] { return !server.EventsNamed("deleteAccount").empty(); }));
    EXPECT_EQ(Sent("deleteAccount"), R"(["deleteAccount",{"qid":"q1","session":"s1","userId":"u1"}])");
    // The layer hands out the same popup again, so the reference taken from the first show can be
    // read after this one.
    popups->Show<DeleteAccountPopup>();
    EXPECT_EQ(again.confirmField->GetText(), "");
}

TEST_F(AccountPopupsTest, AFailedDeletionLeavesNoPopupOpenAndThePlayerWhereTheyWere) {
    Refuse("deleteAccount", 500);
    Vexor::Drivora::RacingSoundManager::PlayLobbyBGM();
    ConfirmDeletion("ok");
    ASSERT_TRUE(Settle());
    // Longer than the one-second fade a successful deletion starts, so music that still plays
    // shows that no fade began.
    Engine::Loop::AdvanceSeconds(1.5);
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
    EXPECT_TRUE(MusicPlays());
    EXPECT_FALSE(loader->isLoadingScene);
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(login->calls.empty());
}

TEST_F(AccountPopupsTest, ADeletionFadesTheMusicLoadsTheLoginSceneThenHandsOverToTheLoginScreen) {
    Answer("deleteAccount", Json::object());
    Vexor::Drivora::RacingSoundManager::PlayLobbyBGM();
    ConfirmDeletion("OK");
    ASSERT_TRUE(Run([&] { return popups->GetActiveFrame<WaitingPopup>() == nullptr; }));
    // The scene load is already marked as running when the waiting popup is gone, so no moment is
    // left in which the player could act on the old scene.
    EXPECT_TRUE(loader->isLoadingScene);
    Engine::Loop::AdvanceSeconds(0.5);
    EXPECT_TRUE(MusicPlays()) << "a fade of one second";
    ASSERT_TRUE(Run([&] { return !login->calls.empty(); }));
    // Together with the half second above, at least 1.1 seconds have passed, which is past the end
    // of the fade.
    Engine::Loop::AdvanceSeconds(0.6);
    EXPECT_FALSE(MusicPlays());
    ASSERT_EQ(login->calls.size(), 1u);
    // The login screen is called when its scene is the single loaded one; an earlier call would
    // list the old scene or none.
    EXPECT_EQ(login->calls[0], std::vector<std::string>{"Login-Scene"});
    EXPECT_FALSE(loader->PopupLoad->Showed());
}

TEST_F(AccountPopupsTest, TheNamePopupRefusesAnEmptyNameAndTakesBlanks) {
    // Set before the show, because the popup fills its field from the profile when it opens.
    UserDataManager::Instance().Profile().name = "Server Name";
    int confirmed = 0;
    InputNamePopup* popup = popups->Show<InputNamePopup>();
    popup->SetOnConfirm([&] { ++confirmed; });
    Engine::Loop::AdvanceSeconds(0.3);
    EXPECT_EQ(popup->ipName->GetText(), "Server Name");

    struct Case {
        const char* typed;
        bool taken;
    };
    for (const Case& c : {Case{"", false}, Case{"   ", true}}) {
        // A refused name leaves the popup open, so it is shown again only if the previous case
        // closed it. Here the blanks are typed into the popup that refused the empty name.
        if (!popup->Showed()) popups->Show<InputNamePopup>();
        popup->ipName->SetText(c.typed);
        Engine::EventSystem::Click(popup->btnConfirm->GetGameObject());
        EXPECT_EQ(popup->Showed(), !c.taken) << '"' << c.typed << '"';
        // A running total over both cases: still 0 after the refused empty name, 1 after the
        // blanks.
        EXPECT_EQ(confirmed, c.taken ? 1 : 0) << '"' << c.typed << '"';
    }
    // The three blanks are stored as typed, without trimming, and the next check shows that no
    // profile update goes to the backend.
    EXPECT_EQ(SaveDataManager::Instance().userProfile.UserName(), std::optional<std::string>("   "));
    EXPECT_TRUE(server.EventsNamed("updateProfile").empty());

    popup->ShowBG(false);
    EXPECT_FALSE(popup->bg->ActiveSelf());
    WaitServicesPopup* status = popups->Show<WaitServicesPopup>();
    status->SetTextStatus("Connecting");
    EXPECT_EQ(status->StatusText->GetText(), "Connecting");
}
