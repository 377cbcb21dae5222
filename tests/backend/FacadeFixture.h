#pragma once
// The backend façades' test bench: a connection to the fake backend, fresh records, a small
// item catalogue, and a fake pinger.
#include <gtest/gtest.h>

#include <chrono>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "backend/connection/CommonErrorPopup.h"
#include "backend/connection/WSConnection.h"
#include "backend/connection/WSLog.h"
#include "backend/facades/WSCar.h"
#include "backend/facades/WSGameLevel.h"
#include "backend/facades/WSUser.h"
#include "core/base/EventDispatcher.h"
#include "engine/web/Ping.h"
#include "engine/web/WebPump.h"
#include "items/CarsSaveData.h"
#include "items/ItemDatabase.h"
#include "items/ItemInventory.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PortDoubles.h"

/// A ping that answers `ms` after `frames` polls, or never when `frames` is negative; it
/// counts its polls in `polls`.
class FakeProbe : public Engine::PingProbe {
public:
    FakeProbe(int ms, int frames, std::shared_ptr<int> polls) : ms(ms), frames(frames), polls(std::move(polls)) {}
    bool Poll() override {
        ++*polls;
        return frames >= 0 && ++seen > frames;
    }
    int Time() const override { return ms; }

private:
    int ms;
    int frames;
    int seen = 0;
    std::shared_ptr<int> polls;
};

/// Installs fake pings: each address answers as set (unset addresses never answer); the
/// started addresses and all polls are recorded.
class FakePinger {
public:
    struct Answer {
        int ms = 0;
        int frames = 0;
    };
    FakePinger() {
        Engine::Ping::SetStarter([this](const std::string& address) {
            started.push_back(address);
            const auto it = answers.find(address);
            const Answer a = it == answers.end() ? Answer{0, -1} : it->second;
            return std::make_unique<FakeProbe>(a.ms, a.frames, polls);
        });
    }
    ~FakePinger() { Engine::Ping::SetStarter({}); }
    std::map<std::string, Answer> answers;
    std::vector<std::string> started;
    std::shared_ptr<int> polls = std::make_shared<int>(0);
};

/// Fresh records and a connected, signed-in backend connection for every test.
class FacadeTest : public EngineTest {
protected:
    using Json = Engine::Json;

    FacadeTest() {
        ResetRecords();
        for (std::int32_t id : {10101, 10102, 20001, 20002, 30001, 30002, 40001})
            items.Add(std::make_unique<OtherModules::Inventory::ItemConfig>(id));
        Engine::GameObject& go = Engine::GameObject::Create("Backend");
        conn = &go.AddComponent<Vexor::Drivora2::WSConnection>();
        ports.Use<Vexor::Drivora2::ITrackingLines>(std::make_shared<Vexor::Drivora2::WSTrackingLines>());
        conn->serverType = Vexor::Drivora2::ServerType::Dev;
        conn->DevURL = server.Url();
        Frames(1);
        EXPECT_TRUE(Run([&] { return conn->IsConnected(); }));
        conn->SetQID("q1");
        conn->SetUserID("u1");
        conn->SetSession("s1");
        Vexor::Lib::Common::EventDispatcher::Instance().AddListener<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>(
            Vexor::Lib::Common::ListenerKey::Of(this, 1), [this] { ++inventoryNotifications; });
    }
    ~FacadeTest() override {
        Vexor::Lib::Common::EventDispatcher::Instance().RemoveListener<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>(
            Vexor::Lib::Common::ListenerKey::Of(this, 1));
        Engine::Ping::SetStarter({});
        while (Vexor::Drivora2::CommonErrorPopup::IsOpen()) Vexor::Drivora2::CommonErrorPopup::Dismiss();
        ResetRecords();
    }

    static void ResetRecords() {
        Vexor::Drivora2::UserDataManager::Instance().Dispose();
        Vexor::Drivora2::SaveDataManager::Instance().Dispose();
        OtherModules::Inventory::ItemInventory::Instance().Dispose();
        Vexor::Drivora2::CarsSaveData::Instance().Dispose();
        VexorTracking::Instance().ClearRecorded();
        Vexor::Drivora2::WSUser::DropKeptSaves();
        Vexor::Drivora2::WSGameLevel::pendingLevel.clear();
    }

    /// Runs frames of 1/60 s until `done` holds or `seconds` of real time pass.
    bool Run(const std::function<bool()>& done, double seconds = 5.0) {
        return server.WaitFor(done, seconds, [] { Engine::Loop::Frame(1.0 / 60.0); });
    }
    /// Runs frames paced by the wall clock, each advancing the game by the wall time since the last,
    /// until `done` holds or `seconds` of wall time have passed: the game's clocks and the
    /// backend's delays then count the same time.
    bool RunOnRealClock(const std::function<bool()>& done, double seconds) {
        auto last = std::chrono::steady_clock::now();
        return server.WaitFor(done, seconds, [&last] {
            const auto now = std::chrono::steady_clock::now();
            Engine::Loop::Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        });
    }
    /// Runs frames until every request in flight has its outcome, then one more frame.
    bool Settle() {
        const bool settled = Run([&] { return conn->Manager()->PendingAcks() == 0; });
        Frames(1);
        return settled;
    }
    /// Answers `event` with `data` (a success) from now on.
    void Answer(const std::string& event, const Json& data) { server.Reply(event, {{"mode", "binary"}, {"text", Engine::DumpJson(data)}}); }
    /// Refuses `event` with `code` from now on.
    void Refuse(const std::string& event, int code) { server.Reply(event, {{"mode", "fail"}, {"errorCode", code}, {"text", "refused"}}); }
    /// The packet text of the last `event` sent, from its name on: ["event",{...}].
    std::string Sent(const std::string& event) {
        const std::vector<Json> events = server.EventsNamed(event);
        if (events.empty()) return "(not sent)";
        const std::string raw = events.back()["raw"].get<std::string>();
        return raw.substr(raw.find('['));
    }
    Vexor::Drivora2::UserProfile& Profile() { return Vexor::Drivora2::UserDataManager::Instance().Profile(); }
    OtherModules::Inventory::ItemInventory& Inventory() { return OtherModules::Inventory::ItemInventory::Instance(); }
    /// Tracking lines written through the sink since the test began.
    std::vector<std::string> SpendEvents() {
        std::vector<std::string> out;
        for (const auto& e : VexorTracking::Instance().Recorded())
            if (e.name == "spend_virtual_currency")
                out.push_back(e.parameters[0].second + ":" + e.parameters[1].second + " " + e.parameters[2].second);
        return out;
    }

    Engine::LogCapture log;
    Engine::Testing::PortDoubles ports;
    SocketIOTestServer server;
    OtherModules::Inventory::ItemDatabase items;
    Engine::Ref<Vexor::Drivora2::WSConnection> conn;
    int inventoryNotifications = 0;
};
