#pragma once
// The save sets' bench: a fresh data folder and preference store, a fixed clock and seed,
// recording doubles of the configuration and of the folders above, and fresh sets.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/account/DataResources.h"
#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/account/ports/BackendProfile.h"
#include "app/account/ports/ItemInventory.h"
#include "app/account/ports/RoomSession.h"
#include "app/account/ports/SaveRecordsConfig.h"
#include "app/startup/GPUConfig.h"
#include "app/time/GlobalTime.h"
#include "app/tracking/VexorTracking.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/PortDoubles.h"
#include "tests/support/TempDataFolder.h"

/// Configuration values set by the test: level n needs 100 × (n − 1)² experience.
class TestRecordsConfig : public Vexor::Drivora2::ISaveRecordsConfig {
public:
    std::int32_t DefaultMMR() override { return mmr; }
    std::int64_t GetRequireXP(std::int64_t level) override {
        if (level <= 1) return 0;
        return level > 1000000 ? std::numeric_limits<std::int64_t>::max() : 100 * (level - 1) * (level - 1);
    }
    GPUConfig::GPUPerformance DeviceTier() override { return tier; }
    std::vector<std::int32_t> DefaultClothes(Vexor::Drivora2::EGender gender) override { return clothes[gender]; }

    std::int32_t mmr = 1000;
    GPUConfig::GPUPerformance tier = GPUConfig::GPUPerformance::Low;
    std::map<Vexor::Drivora2::EGender, std::vector<std::int32_t>> clothes{{Vexor::Drivora2::EGender::Female, {501, 502}},
                                                                          {Vexor::Drivora2::EGender::Male, {601}}};
};

/// The higher folders' double: records what the records ask and answers as set.
class TestAccountHooks : public Vexor::Drivora2::IAccountInventory,
                         public Vexor::Drivora2::IBackendProfile,
                         public Vexor::Drivora2::IRoomSession {
public:
    void LoadInventory() override { ++inventoryLoads; }
    void UpdateUserXP(std::int64_t level, std::int64_t xp) override { sentXP.emplace_back(level, xp); }
    std::string BackendUserId() override { return "u1"; }
    std::optional<Vexor::Drivora2::MultiTopReward> ClientEndGame() override {
        if (endGameThrows) throw std::runtime_error("the session is gone");
        return endGame;
    }
    void Claim(const Vexor::Drivora2::ItemStack& item, const std::string& position) override {
        if (claims.size() == failClaimAt) throw std::runtime_error("the item catalogue has no item " + std::to_string(item.i));
        claims.emplace_back(item, position);
    }
    void ClearTrophyClaims() override { ++trophyClears; }
    Vexor::Drivora::AdsBoxLadder AdsBoxLadderOf(std::int32_t chapterRewardIndex) override { return adsBoxLadder; }

    int inventoryLoads = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> sentXP;
    std::optional<Vexor::Drivora2::MultiTopReward> endGame;
    bool endGameThrows = false;
    std::size_t failClaimAt = static_cast<std::size_t>(-1);
    std::vector<std::pair<Vexor::Drivora2::ItemStack, std::string>> claims;
    int trophyClears = 0;
    // The ads box's ladder: three rewards, reset every 8 hours. The first-start golden of the misc
    // record holds one unclaimed rung per reward of it.
    Vexor::Drivora::AdsBoxLadder adsBoxLadder{3, 8.0};
};

/// A fresh data folder, the clock at Wednesday 2025-01-15 09:30 UTC on a device seven hours
/// ahead of UTC, the doubles installed, fresh sets and the game's save pipeline in the scene.
class SaveSetTest : public EngineTest {
protected:
    using Json = Engine::Json;
    using DateTime = Engine::DateTime;

    static inline const DateTime kNow{2025, 1, 15, 9, 30, 0, Engine::DateTimeKind::Utc};

    SaveSetTest() {
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        Engine::Preferences::ReloadForTests();
        Engine::DataFiles::SetBackend(nullptr);
        Vexor::Drivora2::GlobalTime::ResetForTests();
        SetClock(kNow, 7);
        Vexor::Drivora2::SaveDataManager::SeedRandom(20250115);
        ports.Use<Vexor::Drivora2::ISaveRecordsConfig>(config);
        ports.Use<Vexor::Drivora2::IAccountInventory, Vexor::Drivora2::IBackendProfile, Vexor::Drivora2::IRoomSession>(hooks);
        ResetSets();
        Engine::GameObject::Create("DataResources").AddComponent<OtherModules::Core::DataResources>().PipelineSaveConfig = pipeline.get();
    }
    ~SaveSetTest() override {
        Engine::DataFiles::SetBackend(nullptr);
        ResetSets();
        Engine::DateTime::SetUtcNowForTests(std::nullopt);
        Engine::DateTime::SetLocalOffsetForTests(std::nullopt);
        Engine::Preferences::ReloadForTests();
        Engine::Application::ResetForTests();
    }
    static void ResetSets() {
        Vexor::Drivora2::SaveDataManager::Instance().Dispose();
        Vexor::Drivora2::LocalDataManager::Instance().Dispose();
        Vexor::Drivora2::UserDataManager::Instance().Dispose();
        VexorTracking::Instance().ClearRecorded();
    }
    /// The device clock (and so the trusted time) at `utc`, the local zone `offsetHours` ahead.
    static void SetClock(const DateTime& utc, int offsetHours) {
        Engine::DateTime::SetUtcNowForTests(utc);
        Engine::DateTime::SetLocalOffsetForTests(Engine::TimeSpan::FromHours(offsetHours));
    }

    static Vexor::Drivora2::SaveDataManager& Account() { return Vexor::Drivora2::SaveDataManager::Instance(); }
    static Vexor::Drivora2::LocalDataManager& Device() { return Vexor::Drivora2::LocalDataManager::Instance(); }
    /// The text of a data file, or "(none)".
    static std::string File(const std::string& name) { return Engine::DataFiles::ReadText(name).value_or("(none)"); }
    static void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(Engine::DataFiles::WriteText(name, text)) << name; }
    /// The golden file's bytes, as the sets wrote them (no final newline is added or removed).
    static std::string Golden(const std::string& name) {
        std::ifstream in(std::string(DRIVORA_APP_GOLDEN_DIR) + "/" + name, std::ios::binary);
        if (!in) return "(no golden file " + name + ")";
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// The names of the files at the top of the data folder.
    static std::vector<std::string> TopFiles() { return Engine::DataFiles::ListFiles(); }

    Engine::Testing::TempFolder folder;
    Engine::LogCapture log;
    Engine::Testing::PortDoubles ports;
    std::shared_ptr<TestRecordsConfig> config = std::make_shared<TestRecordsConfig>();
    std::shared_ptr<TestAccountHooks> hooks = std::make_shared<TestAccountHooks>();
    std::unique_ptr<OtherModules::PipelineSave::PipelineSaveConfig> pipeline =
        OtherModules::PipelineSave::PipelineSaveConfig::CreateAuthored();
};
