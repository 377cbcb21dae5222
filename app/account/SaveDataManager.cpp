#include "app/account/SaveDataManager.h"

#include <random>
#include <string_view>

#include "app/common/UserDataPathConfig.h"
#include "engine/platform/DataFiles.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

namespace {

IAccountRecord& Cars() { return IAccountRecord::Current(); }

std::mt19937& RandomSource() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

}  // namespace

OtherModules::Common::ISaveDatable& SaveDataManager::CarsRecord() { return Cars().Record(); }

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

void SaveDataManager::LoadData() {
    pipelineSaveData = OtherModules::PipelineSave::PipelineSaveData::Load();
    userProfile = UserProfileSaveData::Load();
    Cars().Load();
    characterData = CharacterSaveData::Load();
    settingSaveData = SettingSaveData::Load();
    userData = UserDataSaveData::Load();
    renderCarImageData = RenderCarImageSaveData::Load();
}

void SaveDataManager::CreateData() {
    pipelineSaveData = {};
    userProfile = {};
    Cars().Construct();
    characterData = {};
    settingSaveData = {};
    userData = {};
    renderCarImageData = {};
    pipelineSaveData.Create();
    userProfile.Create();
    CarsRecord().Create();
    characterData.Create();
    settingSaveData.Create();
    userData.Create();
    renderCarImageData.Create();
}

void SaveDataManager::InitData() {
    pipelineSaveData.Init();
    userProfile.Init();
    CarsRecord().Init();
    characterData.Init();
    settingSaveData.Init();
    userData.Init();
    renderCarImageData.Init();
    userTutorial.InitData();
    battlePassData.InitData();
    dailyRewardData.InitData();
}

void SaveDataManager::SaveData() {
    pipelineSaveData.Save();
    userProfile.Save();
    CarsRecord().Save();
    characterData.Save();
    settingSaveData.Save();
    userData.Save();
    renderCarImageData.Save();
}

void SaveDataManager::OnApplicationQuit() {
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
        if (draw > kLimit) continue;
        text += kCharacters[draw % kCharacters.size()];
    }
    return text;
}

void SaveDataManager::SeedRandom(std::uint32_t seed) { RandomSource().seed(seed); }

void SaveDataQuitHook::OnApplicationQuit() {
    if (SaveDataManager::Initialized()) SaveDataManager::Instance().OnApplicationQuit();
}

}  // namespace Vexor::Drivora2
