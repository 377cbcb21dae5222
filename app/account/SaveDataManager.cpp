/*
 * Runs the account records through sign-in and quit, and supplies random texts. Preload loads or
 * creates the set, migrates, initialises and saves it, and only then marks it loaded, which is
 * what the quit handler checks. The steps share the table from Records; story, tutorial, battle
 * pass and daily reward are outside it, so its load and save do not touch them.
 */
#include "app/account/SaveDataManager.h"

#include <random>
#include <string_view>

#include "app/account/SaveSet.h"
#include "app/account/ports/CarsRecord.h"
#include "app/common/UserDataPathConfig.h"
#include "engine/platform/DataFiles.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

namespace {

/// The set's table: its records in the order every step runs them.
auto Records(SaveDataManager& set) {
    // The tuple holds references, and the cars record is looked up anew on each call, so it must
    // be installed before the first step runs.
    return std::tie(set.pipelineSaveData, set.userProfile, CarsRecordSlot::Current(), set.characterData, set.settingSaveData, set.userData,
                    set.renderCarImageData);
}

std::mt19937& RandomSource() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

}  // namespace

void SaveDataManager::Preload() {
    if (Engine::DataFiles::Exists(UserDataPathConfig::APP_SAVE_VERSION_FILE))
        LoadData();
    else
        CreateData();
    ConvertData();
    InitData();
    SaveData();
    loaded = true;
}

void SaveDataManager::LoadData() { SaveSet::Load(Records(*this)); }

void SaveDataManager::CreateData() { SaveSet::Create(Records(*this)); }

void SaveDataManager::InitData() {
    SaveSet::Init(Records(*this));
    userTutorial.InitData();
    battlePassData.InitData();
    dailyRewardData.InitData();
}

void SaveDataManager::SaveData() { SaveSet::Save(Records(*this)); }

void SaveDataManager::OnApplicationQuit() {
    // Without this check, a quit before sign-in would save a misc record that was never loaded
    // from the account's file.
    if (!loaded) return;
    userData.timePlayInDay += static_cast<float>(Engine::Time::RealtimeSinceStartup());
    userData.Save();
}

std::string SaveDataManager::RandomString(int length) {
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Rejection keeps every character equally likely; unlike the standard distributions, it gives
    // the same text for a seed on every standard library.
    constexpr std::uint32_t kLimit = std::mt19937::max() - (std::mt19937::max() % kCharacters.size() + 1) % kCharacters.size();
    std::string text;
    text.reserve(length > 0 ? static_cast<std::size_t>(length) : 0);
    while (static_cast<int>(text.size()) < length) {
        const std::uint32_t draw = RandomSource()();
        // 2^32 leaves remainder 4 when divided by 62, so kLimit is 4294967291 and the top four
        // draws are thrown away; keeping them would favour A to D.
        if (draw > kLimit) continue;
        text += kCharacters[draw % kCharacters.size()];
    }
    return text;
}

void SaveDataManager::SeedRandom(std::uint32_t seed) { RandomSource().seed(seed); }

void SaveDataQuitHook::OnApplicationQuit() {
    // Asks Initialized() first, so quitting does not reach for a set that was never set up.
    if (SaveDataManager::Initialized()) SaveDataManager::Instance().OnApplicationQuit();
}

}  // namespace Vexor::Drivora2
