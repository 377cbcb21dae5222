/*
 * Runs the ranked search from the chapter button to the joined room. MapSelectItem stores the
 * chapter and asks the backend to begin; once that is accepted it opens the panel, whose Update
 * polls according to WSMatch::State. Waiting replies light the car icons, and a Ready reply with
 * room data ends the search and connects. The leaving flag is shared by all ways out: whichever
 * comes first sets it, and poll replies arriving later are dropped.
 */
#include "multiplayer/ui/FindMatchRankingPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "backend/connection/WSConnection.h"
#include "backend/facades/WSMatch.h"
#include "core/text/Localization.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "multiplayer/ui/RoomBrowser.h"
#include "multiplayer/ui/RoomStory.h"

namespace Vexor::Drivora2 {
namespace {

constexpr int kCarIcons = 8;

void GoBack() {
    if (PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr) panels->Back();
}

}  // namespace

void FindMatchRankingPanel::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePopup::OnShow(std::move(onCompleted), instant);
    // Clears the flag left by an earlier search; while it is set, Update sends no polls.
    leaving = false;
    const Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance();
    if (Engine::Text* chapter = txtChapter.Get()) chapter->SetText(IRoomStory::Current().ChapterName(race ? race->ChapterIndex : 0));
    // At zero, the first Update with any elapsed time drops it below zero and polls at once
    // instead of after a full interval.
    updateFindMath = 0.0f;
    UpdatePlayer(1);
    const WSConnection* connection = WSConnection::Instance();
    if (Engine::Text* server = txtServerName.Get())
        server->SetText(Localization::GetContentOfKey("key_server") + ": " +
                        (connection ? connection->ServerName().value_or("") : std::string()));
}

void FindMatchRankingPanel::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePopup::OnHide(std::move(onCompleted), instant);
    SetChapterImage(std::nullopt);
}

void FindMatchRankingPanel::SetChapterImage(std::optional<Engine::Sprite> sprite) {
    if (Engine::Image* picture = BGLoadingChapter.Get()) picture->SetSprite(std::move(sprite));
}

// Icons light by position in listCar: with eight icons, a predict of 3 lights 0 to 2, zero or less
// dims them all, and more than eight lights them all.
void FindMatchRankingPanel::UpdatePlayer(int predict) {
    for (int i = 0; i < static_cast<int>(listCar.size()); ++i)
        if (Engine::Image* icon = listCar[static_cast<std::size_t>(i)].Get()) icon->SetSprite(i < predict ? activateCar : disableCar);
}

void FindMatchRankingPanel::OnBack() {
    // Set before the cancel goes out, so no poll starts and no late reply joins a room while the
    // answer is pending. Both outcomes lead back, so a failed cancel can't hold the player here.
    leaving = true;
    WSMatch::CancelFindMatch(GoBack, [](int) { GoBack(); });
}

void FindMatchRankingPanel::PollFailed(const char* state, int code) {
    if (leaving) return;
    // Several polls can be under way at once, and only the first failure may go back; a second
    // GoBack would act on whatever panel is then on top. Unlike OnBack, this doesn't wait for the
    // cancel's answer.
    leaving = true;
    Engine::Log::Error("Match maching error! State {0}: {1}", state, code);
    WSMatch::CancelFindMatch({}, {});
    GoBack();
}

void FindMatchRankingPanel::OnAcceptReply(const JObject& reply) {
    if (leaving) return;
    const auto roomData = reply->find("roomData");
    // No room yet: leaving stays false, so the next Ready poll asks again.
    if (roomData == reply->end() || !roomData->is_string() || roomData->get_ref<const std::string&>().empty()) return;
    leaving = true;
    WSMatch::Finish();
    const std::string joinData = roomData->get<std::string>();
    // The address is read here only for the log line; Connect receives the unparsed joinData.
    if (const std::optional<RoomJoin::Address> address = RoomJoin::Read(joinData, "FindMatchRankingPanel"))
        Engine::Log::Warning("Match maching - {0} {1}", address->ip, address->port);
    RoomJoin::Connect(joinData, RoomJoin::ShutDownAndHideWait, "FindMatchRankingPanel");
}

void FindMatchRankingPanel::Update() {
    updateFindMath -= Engine::Time::UnscaledDeltaTime();
    // The timer restarts when a request is sent, not when it is answered, so a slow reply doesn't
    // delay the next poll.
    if (updateFindMath < 0.0f && !leaving) {
        // Replies come after this call has returned, so the callbacks hold a Ref and look the
        // panel up again; a null result drops the reply.
        const Engine::Ref<FindMatchRankingPanel> self(this);
        switch (WSMatch::State) {
            case FindMatchState::Waiting:
                updateFindMath = kWaitingPollSeconds;
                WSMatch::UpdateFindMatch(
                    [self](const JObject& reply) {
                        FindMatchRankingPanel* panel = self.Get();
                        if (!panel || panel->leaving) return;
                        const auto predict = reply->find("predict");
                        // A reply without a whole-number "predict" leaves the icons as they were.
                        if (predict != reply->end() && predict->is_number_integer()) panel->UpdatePlayer(predict->get<int>());
                    },
                    [self](int code) {
                        if (FindMatchRankingPanel* panel = self.Get()) panel->PollFailed("Waiting", code);
                    });
                break;
            case FindMatchState::Ready:
                Engine::Log::Warning("Match maching - Wait all ready!");
                updateFindMath = kReadyPollSeconds;
                WSMatch::AcceptMatch(
                    [self](const JObject& reply) {
                        if (FindMatchRankingPanel* panel = self.Get()) panel->OnAcceptReply(reply);
                    },
                    [self](int code) {
                        if (FindMatchRankingPanel* panel = self.Get()) panel->PollFailed("Ready", code);
                    });
                break;
            // The timer isn't restarted here, so it stays below zero and the first frame in
            // another state polls without delay.
            case FindMatchState::None: break;  // tested again next frame
        }
    }
    // The remainder carries over when the bar wraps: 0.95 plus a 0.1 s frame gives 0.05, so the
    // bar fills once per second of game time.
    t = std::fmod(t + Engine::Time::DeltaTime(), 1.0f);
    if (Engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(t);
}

void FindMatchRankingPanel::RegisterTemplates() {
    Engine::Templates::Register("FindMatchRankingPanel", [](Engine::GameObject& root) {
        auto& panel = root.AddComponent<FindMatchRankingPanel>();
        Engine::GameObject& box = Vexor::Lib::UI::PopupBuilder::BuildBase(root, panel, {900.0f, 500.0f});
        panel.BGLoadingChapter = Engine::Ref<Engine::Image>(box.CreateChild("BGLoadingChapter").AddComponent<Engine::Image>());
        panel.txtChapter =
            Engine::Ref<Engine::Text>(Vexor::Lib::UI::PopupBuilder::AddLabel(box, "Chapter", {0.0f, 180.0f}, {600.0f, 60.0f}));
        panel.txtServerName =
            Engine::Ref<Engine::Text>(Vexor::Lib::UI::PopupBuilder::AddLabel(box, "Server", {0.0f, 120.0f}, {600.0f, 50.0f}));
        Engine::GameObject& cars = box.CreateChild("Cars");
        // The order of creation is the order in which UpdatePlayer lights the icons.
        for (int i = 0; i < kCarIcons; ++i)
            panel.listCar.emplace_back(cars.CreateChild("Car" + std::to_string(i)).AddComponent<Engine::Image>());
        panel.activateCar = Engine::Sprite::Create("car_active", 64.0f, 64.0f);
        panel.disableCar = Engine::Sprite::Create("car_disable", 64.0f, 64.0f);
        auto& bar = box.CreateChild("LoadingBar").AddComponent<Engine::Image>();
        bar.SetType(Engine::ImageType::Filled);
        panel.loadingBar = Engine::Ref<Engine::Image>(bar);
        Engine::Button& back = Vexor::Lib::UI::PopupBuilder::AddButton(box, "Back", {0.0f, -180.0f});
        const Engine::Ref<FindMatchRankingPanel> self(panel);
        back.OnClick().AddListener([self] {
            if (FindMatchRankingPanel* p = self.Get()) p->OnBack();
        });
    });
}

void MapSelectItem::Start() {
    const Engine::Ref<MapSelectItem> self(this);
    if (Engine::Button* b = btn.Get())
        b->OnClick().AddListener([self] {
            if (MapSelectItem* item = self.Get()) item->OnClick();
        });
}

void MapSelectItem::OnClick() {
    // Must be set before the panel opens, since its OnShow reads ChapterIndex for the chapter
    // name. It stays set even if the request fails.
    if (Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance()) race->ChapterIndex = chapterID;
    const std::int64_t mmr = UserDataManager::Instance().Profile().mmr;
    const std::int32_t chapter = chapterID;
    // Copied so that the reply's callback needs nothing from this button, which may be gone by
    // then.
    const std::optional<Engine::Sprite> picture = imgChapter;
    WSMatch::BeginFindMatch(
        chapter, static_cast<std::int32_t>(mmr),
        [picture] {
            PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr;
            FindMatchRankingPanel* search = panels ? panels->Show<FindMatchRankingPanel>() : nullptr;
            if (!search) {
                Engine::Log::Error("[MapSelectItem] no search screen to open");
                return;
            }
            // Follows Show because the picture belongs to one showing; OnHide clears it again.
            search->SetChapterImage(picture);
        },
        [chapter](int code) { Engine::Log::Warning("[MapSelectItem] beginFindMatch for chapter {0} failed with {1}", chapter, code); });
}

}  // namespace Vexor::Drivora2
