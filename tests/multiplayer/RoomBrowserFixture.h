/*
 * Builds the screens, session and string table that the room tests work on, and reads back what is
 * shown and sent. A test sets the fake backend's answer, presses a button and runs Pump until the
 * reply has taken effect. Pump's frames advance no game time, so a test moves time-outs and
 * refresh timers on by itself with the engine loop. WSMatch::State and the installed room screens
 * outlive a single fixture, so the destructor resets both.
 */
#pragma once
// The ways into a room, headless: the panel and popup layers with the room screens, the session,
// a small string table, and a signed-in connection to the fake backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/WaitingPopup.h"
#include "backend/facades/WSMatch.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/input/Screen.h"
#include "engine/net/NetworkManager.h"
#include "engine/ui/Ui.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/FindMatchRankingPanel.h"
#include "multiplayer/ui/RoomBrowser.h"
#include "multiplayer/ui/WaitRoomPanel.h"
#include "tests/backend/FacadeFixture.h"
#include "tests/netformat/transport/ServerProcess.h"

class RoomBrowserTest : public FacadeTest {
protected:
    RoomBrowserTest() {
        using namespace Vexor::Drivora2;
        Engine::Screen::SetResolution(1000, 500);
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        WaitingPopup::RegisterTemplates();
        RegisterRoomBrowserTemplates();
        FindMatchRankingPanel::RegisterTemplates();
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        auto& panelCanvas = Engine::GameObject::Create("PanelHUD").AddComponent<Engine::Canvas>();
        panels = &panelCanvas.GetGameObject().AddComponent<PanelHUD>();
        // Show can only bring up screens whose template was added to its layer, so a test with a
        // further screen adds it first, as the room server tests do.
        for (const char* name : {"ListRoomPanel", "FindMatchRankingPanel"}) panels->AddTemplate(name);
        auto& popupCanvas = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        // Puts the popup canvas above the panel canvas, so dialogs cover the panels.
        popupCanvas.SetSortingOrder(10);
        popups = &popupCanvas.GetGameObject().AddComponent<PopupHUD>();
        for (const char* name : {"CommandPopup", "WaitingPopup", "CreateRoomPopup", "JoinRoomPopup"}) popups->AddTemplate(name);
        IRoomScreens::Install(std::make_shared<GameRoomScreens>());
        portal = &Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::SetLanguageFile(Vexor::Lib::TextAsset{
            "table", "key,en\nkey_50,Join\nkey_Spectator,Watch\nkey_122,Full\nkey_236,Wrong password\nkey_116,OK\nkey_server,Server\n"});
        Localization::SetLanguage("en");
        conn->SetServerName("S1");
        WSMatch::State = FindMatchState::None;
    }
    ~RoomBrowserTest() override {
        Vexor::Drivora2::WSMatch::State = Vexor::Drivora2::FindMatchState::None;
        Vexor::Drivora2::IRoomScreens::Install(nullptr);
    }

    /// Runs frames that advance no time until `done` holds (the backend's replies arrive).
    bool Pump(const std::function<bool()>& done, double seconds = 5.0) {
        // The limit counts real seconds, since the replies come over a real connection while game
        // time stands still.
        return server.WaitFor(done, seconds, [] { Engine::Loop::Frame(0.0); });
    }
    /// How many `event` requests reached the backend, once those in flight have arrived.
    int SentCount(const std::string& event) {
        // Without this wait a request still on its way would be missed. The result is ignored, so
        // after the limit the count is simply what has arrived.
        Pump([&] { return conn->Manager()->PendingAcks() == 0; });
        return static_cast<int>(server.EventsNamed(event).size());
    }
    /// The body of the last `event` received.
    Json LastBody(const std::string& event) {
        // Doesn't wait: call SentCount or Pump first. With no such event the result is a null
        // Json.
        const std::vector<Json> events = server.EventsNamed(event);
        return events.empty() ? Json() : events.back()["body"];
    }
    /// Join data of a game server that does not answer.
    static std::string SilentJoinData() {
        // The port was free a moment ago, so nobody listens there and a connection attempt stays
        // open until the time-out ends it.
        return R"({"external_ip":"127.0.0.1","port":)" + std::to_string(TransportTest::FreeUdpPort()) + "}";
    }
    // Already true while the session is still setting up, before a client runs. ClientStarted is
    // the stricter check.
    bool Connecting() const {
        const Engine::NetworkManager* net = portal->networkManager.Get();
        return portal->connectingState != 0 || (net && net->IsClient());
    }
    bool ClientStarted() const {
        const Engine::NetworkManager* net = portal->networkManager.Get();
        return net && net->IsClient();
    }
    std::string NoticeText() {
        Vexor::Drivora2::CommandPopup* notice = popups->GetActiveFrame<Vexor::Drivora2::CommandPopup>();
        // The marker text keeps "no popup" apart from a popup whose message is empty.
        return notice && notice->messageText ? notice->messageText->GetText() : "(no notice)";
    }
    bool WaitPopupShown() { return popups->ContainsActiveFrame<Vexor::Drivora2::WaitingPopup>(); }

    Vexor::Drivora2::PanelHUD* panels = nullptr;
    Vexor::Drivora2::PopupHUD* popups = nullptr;
    Vexor::Drivora2::GameNetPortal* portal = nullptr;
};
