/*
 * Drives the popup layer the way a player would: a popup is shown, its texts and actions are set,
 * time is advanced, and a button, the dimmed area or Back ends it. The order matters, because a
 * show wipes what was set on the popup before it, so each test shows first and configures
 * afterwards. Taps on buttons come after the show animation has had its time. The tests then
 * compare which actions ran, in what order, and whether the popup still counted as open at that
 * moment. Interface sounds end up in a vector of the fixture through a replaced sound port.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/UiSounds.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/PopupTemplates.h"
#include "tests/core/ScreenFixture.h"
#include "tests/support/PortDoubles.h"

using Vexor::Drivora2::CommandPopup;
using Vexor::Drivora2::ConfirmPopup;
using Vexor::Drivora2::ConfirmPopupReward;
using Vexor::Lib::UI::UiSound;
using Vexor::Lib::UI::UiSounds;

/// Records the interface sounds asked for.
struct RecordingUiSounds : Vexor::Lib::UI::IUiSoundPlayer {
    // Keeps a reference and not a copy, so the vector given here must outlive the player.
    explicit RecordingUiSounds(std::vector<UiSound>& played) : played(played) {}
    void Play(UiSound sound) override { played.push_back(sound); }
    std::vector<UiSound>& played;
};

/// The popup layer with the common popups, and a record of the interface sounds asked for.
class PopupTest : public ScreenTest {
protected:
    PopupTest() {
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        popups->templateFrames = {"CommandPopup", "ConfirmPopup", "ConfirmPopupReward"};
        ports.Use<Vexor::Lib::UI::IUiSoundPlayer>(std::make_shared<RecordingUiSounds>(sounds));
    }

    /// Lets the show animation finish and the popup's buttons be wired.
    static void Settle() { Engine::Loop::AdvanceSeconds(0.3); }
    static void Tap(Engine::GameObject& object) { Engine::EventSystem::Click(object); }
    /// A point of the dimmed area outside the popup's box.
    static void TapOutside() { Engine::EventSystem::Click(Engine::Vector2{30.0f, 30.0f}); }

    // Declared before the ports so that it is destroyed after them: the recorder registered there
    // writes into this vector by reference.
    std::vector<UiSound> sounds;
    Engine::Testing::PortDoubles ports;
};

// GetFrame hands out the popup without showing it, so the text set on it is wiped by the show that
// follows. The message object is therefore inactive until SetMessage is called on the open popup.
TEST_F(PopupTest, AMessageSetBeforeTheShowIsLostAndOneSetAfterIsShown) {
    popups->GetFrame<CommandPopup>()->SetMessage("too early");
    CommandPopup* popup = popups->Show<CommandPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->messageText->GetGameObject().ActiveSelf());
    popup->SetMessage("key_116").SetTextConfirmText("OK").ShowVA(false);
    EXPECT_TRUE(popup->messageText->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->messageText->GetText(), "key_116");
    EXPECT_EQ(popup->txtConfirm->GetText(), "OK");
    EXPECT_FALSE(popup->imgVA->GetGameObject().ActiveSelf());
    // One show gives exactly one sound; setting the texts and the earlier GetFrame add none.
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::Message}));
}

TEST_F(PopupTest, EveryShowClearsTheLastShowingButKeepsThePreCloseAction) {
    CommandPopup* popup = popups->Show<CommandPopup>();
    int confirms = 0, closes = 0, preCloses = 0;
    popup->SetTitle("T").SetCloseContent("x").SetOnConfirm([&] { ++confirms; }).OnClose([&] { ++closes; }).OnPreClose([&] { ++preCloses; });
    // Both flags are turned off here so that the tap area checks after the second show prove a
    // reset and don't just see the defaults.
    popup->SetTapState(false, false);
    popup->Close();
    EXPECT_EQ(closes, 1);
    // The returned pointer is dropped and the old one used on, which relies on the layer showing
    // the same instance again.
    popups->Show<CommandPopup>();
    EXPECT_FALSE(popup->titleText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->closeText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->closeTap->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->closeTap->Interactable());
    EXPECT_TRUE(popup->imgVA->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->txtConfirm->GetText(), "");
    Settle();
    Tap(popup->BtnConfirm()->GetGameObject());
    EXPECT_EQ(confirms, 0);   // the confirm action was cleared by the show
    EXPECT_EQ(closes, 1);     // and so was the close action
    // One run came from the Close call above and one from the confirm tap, because the action
    // outlived the show in between.
    EXPECT_EQ(preCloses, 2);  // the pre-close action stays
}

// The three actions look at Showed() as they run, which pins down the moment of the hide: it falls
// after the confirm and pre-close actions and before the close action. An action that reads the
// popup's state depends on this order.
TEST_F(PopupTest, ConfirmOfANoticeRunsBeforeTheCloseAndTheCloseActionAfterIt) {
    CommandPopup* popup = popups->Show<CommandPopup>();
    std::vector<std::string> order;
    popup->SetOnConfirm([&] { order.push_back(popup->Showed() ? "confirm while open" : "confirm after hide"); })
        .OnPreClose([&] { order.push_back("pre-close"); })
        .OnClose([&] { order.push_back(popup->Showed() ? "close while open" : "close after hide"); });
    Settle();
    Tap(popup->BtnConfirm()->GetGameObject());
    EXPECT_EQ(order, (std::vector<std::string>{"confirm while open", "pre-close", "close after hide"}));
    // The frame leaves the active count as soon as the hide begins, while its object stays active
    // until the animation has ended.
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());  // the hide animation is still running
    Settle();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

// The second popup opens while the first is still up, because a notice runs its confirm action
// before closing. The close that follows must remove the notice and not whatever is on top, which
// leaves a count of 1.
TEST_F(PopupTest, AConfirmActionMayOpenTheNextPopupFirst) {
    CommandPopup* popup = popups->Show<CommandPopup>();
    popup->SetOnConfirm([this] { popups->Show<ConfirmPopup>(); });
    Settle();
    Tap(popup->BtnConfirm()->GetGameObject());
    EXPECT_NE(popups->GetFrameOnTop<ConfirmPopup>(), nullptr);
    EXPECT_EQ(popups->GetActiveFrameCount(), 1);
}

TEST_F(PopupTest, TwoTapsOutsideCloseThePopupOnce) {
    CommandPopup* popup = popups->Show<CommandPopup>();
    int closes = 0;
    popup->OnClose([&] { ++closes; });
    Settle();
    TapOutside();
    // No time passes between the two taps, so this one lands while the hide animation is still
    // running and must not run the close action again.
    TapOutside();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup->Showed());
}

TEST_F(PopupTest, ATapOutsideClosesOnlyWhereAllowed) {
    CommandPopup* popup = popups->Show<CommandPopup>();
    // With the first flag false the tap is refused, yet the popup stays open for other ways of
    // closing, as the close button shows at the end.
    popup->SetTapState(false);
    Settle();
    TapOutside();
    EXPECT_TRUE(popup->Showed());
    popup->SetTapState(true, false);  // no tap area at all
    TapOutside();
    EXPECT_TRUE(popup->Showed());
    Tap(popup->closeButton->GetGameObject());
    EXPECT_FALSE(popup->Showed());
}

TEST_F(PopupTest, TappingInsideTheBoxDoesNotClose) {
    CommandPopup* popup = popups->Show<CommandPopup>();
    // The message must be set, since its object is inactive after a show without one and there
    // would be nothing to tap.
    popup->SetMessage("hello");
    Settle();
    Tap(popup->messageText->GetGameObject());
    EXPECT_TRUE(popup->Showed());
}

// A question works the other way round from a notice: it hides first, so its action already sees
// Showed() as false. The expected list has a single entry, which also shows that confirming runs
// neither the cancel nor the close action.
TEST_F(PopupTest, ConfirmingAQuestionHidesFirstAndThenRunsTheAction) {
    ConfirmPopup* popup = popups->Show<ConfirmPopup>();
    std::vector<std::string> order;
    popup->SetMessage("sure?")
        .SetOnConfirm([&] { order.push_back(popup->Showed() ? "confirm while open" : "confirm after hide"); })
        .SetOnCancel([&] { order.push_back("cancel"); })
        .OnClose([&] { order.push_back("close"); });
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::QuestionMessage}));
    Settle();
    Tap(popup->btnConfirm->GetGameObject());
    EXPECT_EQ(order, (std::vector<std::string>{"confirm after hide"}));
}

TEST_F(PopupTest, TheCloseButtonOfAQuestionRunsTheCloseActionAndNeverTheCancel) {
    ConfirmPopup* popup = popups->Show<ConfirmPopup>();
    std::vector<std::string> order;
    popup->SetOnCancel([&] { order.push_back("cancel"); }).OnClose([&] { order.push_back("close"); });
    Settle();
    Tap(popup->closeButton->GetGameObject());
    EXPECT_EQ(order, (std::vector<std::string>{"close"}));
    // The second show wipes the close action of the first, so the cancel has to be set again and
    // the later tap adds only "cancel" to the list.
    popups->Show<ConfirmPopup>()->SetOnCancel([&] { order.push_back("cancel"); }).SetTextCancel("No");
    EXPECT_EQ(popup->txtCancel->GetText(), "No");
    Settle();
    Tap(popup->btnCancel->GetGameObject());
    EXPECT_EQ(order, (std::vector<std::string>{"close", "cancel"}));
    EXPECT_FALSE(popup->Showed());
}

TEST_F(PopupTest, TheRewardQuestionWritesTheAmountAsPlainDigits) {
    ConfirmPopupReward* popup = popups->Show<ConfirmPopupReward>();
    ASSERT_NE(popup, nullptr);
    popup->setReward(1234567);
    EXPECT_EQ(popup->txtAmount->GetText(), "1234567");
    // Looking up the base type finds the derived popup, so code that asks for an open ConfirmPopup
    // also gets the reward variant.
    EXPECT_EQ(popups->GetActiveFrame<ConfirmPopup>(), popup);
}

TEST_F(PopupTest, BackOfAPopupClosesIt) {
    CommandPopup* popup = popups->Show<CommandPopup>();
    int closes = 0;
    popup->OnClose([&] { ++closes; });
    // Back is sent without settling first, so it has to work while the show animation is still
    // running.
    popups->Back();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
}

TEST_F(PopupTest, APopupShownInstantlyIsOpenAtOnceAndHiddenInstantlyIsGoneAtOnce) {
    bool shown = false;
    // The final argument asks for an instant show: the callback has run before Show returns, and
    // no time is advanced anywhere in this test.
    CommandPopup* popup = popups->Show<CommandPopup>([&] { shown = true; }, true);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    bool hidden = false;
    popups->Hide(
        popup, [&] { hidden = true; }, true);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}
