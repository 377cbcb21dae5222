/*
 * Reads the built-in configuration assets, starts them up and answers lookups among the character
 * configurations. LoadBuiltInAssets registers the readers and fills ConfigCharacters and
 * DefaultConfig, which IEInitAsync then checks before it loads their content and sets up the
 * language. The lookups and the random pick go through the same ConfigCharacters list, whose raw
 * pointers rely on the owners kept in builtIn.
 */
#include "app/content/DataManager.h"

#include <utility>

#include "app/account/UserDataManager.h"
#include "core/base/RandomHelper.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationComponent.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::CharacterAnimator;
using Vexor::Drivora2::CharacterConfigSO;
using Vexor::Drivora2::CharacterModelSO;
using Vexor::Drivora2::EGender;

namespace {

/// How far one IEInitAsync run has come; shared with the loads, which may answer after the run ended.
struct InitProgress {
    bool language = false;
    int characters = 0;
    bool failed = false;
};

}  // namespace

CharacterConfigSO* DataManager::GetConfigCharacter(EGender gender) const {
    for (CharacterConfigSO* config : ConfigCharacters)
        if (config && config->Gender == gender) return config;
    return nullptr;
}

CharacterConfigSO* DataManager::GetSelectedConfigCharacter() const {
    return GetConfigCharacter(Vexor::Drivora2::UserDataManager::Instance().Character().selectGender);
}

// Models of all the configurations share one pool. The download test reads the stored flag, so it
// is only as fresh as the last refresh. Asked for rarity 2 with ignoreOwned, models of rarity 1, 2
// and 2, one of the latter owned, leave one candidate.
CharacterModelSO* DataManager::RandomConfigCharacter(std::int32_t rarity, bool requireDownloaded, bool ignoreOwned) const {
    std::vector<CharacterModelSO*> candidates;
    for (const CharacterConfigSO* config : ConfigCharacters) {
        if (!config) continue;
        for (const auto& model : config->List_ConfigModels) {
            if (model->config.rarity != rarity) continue;
            if (ignoreOwned && model->IsUnlocked()) continue;
            if (requireDownloaded && !model->AaData.WasDownloaded()) continue;
            candidates.push_back(model.get());
        }
    }
    // With no pick the answer is nullptr, which callers must test for.
    return Vexor::Lib::Helper::RandomHelper::RandomInCollection(candidates).value_or(nullptr);
}

void DataManager::CheckDownloadedStatus(Vexor::Drivora2::IDownloadedCatalogue* catalogue, std::function<void()> onSuccess) {
    if (catalogue)
        catalogue->CheckDownloadedStatus(std::move(onSuccess));
    else if (onSuccess)
        onSuccess();
}

Engine::Routine DataManager::IEInitAsync(Action onSuccess, Action onFail) {
    const auto progress = std::make_shared<InitProgress>();
    // Each load gets its own copy, but the flag behind it is shared, so two failed loads still run
    // onFail once.
    const auto fail = [progress, onFail] {
        if (progress->failed) return;
        progress->failed = true;
        if (onFail) onFail();
    };
    if (ConfigCharacters.size() != 2 || !DefaultConfig) {
        Engine::Log::Error(
            "[DataManager] the configuration root needs two character configurations and the default configuration ({0} and {1})",
            ConfigCharacters.size(), DefaultConfig ? "one" : "none");
        fail();
        co_return;
    }
    for (CharacterConfigSO* config : ConfigCharacters) {
        if (!config) continue;
        config->InitLoadAsync([progress] { ++progress->characters; }, fail);
    }
    DefaultConfig->InitLoadAsync([progress] { progress->language = true; }, fail);

    // A plain pointer is enough for the test: progress lives in the routine's frame, which
    // outlasts the wait.
    const InitProgress* state = progress.get();
    // A failure ends the wait at once; otherwise the language and both characters must be in, so a
    // loaded language with characters at 1 keeps waiting.
    const auto settled = [state] { return state->failed || (state->language && state->characters == 2); };
    co_await Engine::WaitUntil(settled);
    // onFail has already run inside fail.
    if (progress->failed) co_return;

    Vexor::Utilities::LocalizationImage::images = DefaultConfig->translateImages;
    // A missing string table does not fail the start-up: onSuccess still runs.
    if (DefaultConfig->LanguageAsset) {
        Localization::SetLanguageFile(*DefaultConfig->LanguageAsset);
    } else {
        Engine::Log::Error("[DataManager] '{0}' gave no string table; the built-in one is used", DefaultConfig->RefLanguage);
        Localization::LoadBuiltInTable();
    }
    DefaultConfig->LoadBadWordAsset();
    if (onSuccess) onSuccess();
}

void DataManager::RegisterReaders() {
    Engine::Resources::RegisterReader<UserDefaultSO>(UserDefaultSO::kTypeName, &UserDefaultSO::FromJson);
    Engine::Resources::RegisterReader<CharacterConfigSO>(CharacterConfigSO::kTypeName, &CharacterConfigSO::FromJson);
    Engine::Resources::RegisterReader<CharacterAnimator>("AnimatorController", &CharacterAnimator::FromJson);
}

bool DataManager::LoadBuiltInAssets() {
    RegisterReaders();
    // The owners are dropped together with the raw pointers to their assets, so a second call
    // starts from empty lists; pointers handed out before it must not be used afterwards.
    builtIn.clear();
    ConfigCharacters.clear();
    DefaultConfig = nullptr;
    bool complete = true;
    if (const auto defaults = Engine::Resources::Load<UserDefaultSO>(kDefaultConfigPath)) {
        DefaultConfig = defaults.get();
        builtIn.push_back(defaults);
    } else {
        complete = false;
    }
    for (const char* path : kCharacterConfigPaths) {
        if (const auto config = Engine::Resources::Load<CharacterConfigSO>(path)) {
            ConfigCharacters.push_back(config.get());
            builtIn.push_back(config);
        } else {
            // The remaining paths are still tried, but if only one configuration is read,
            // IEInitAsync fails at its size check.
            complete = false;
        }
    }
    // The sound clips do not count towards the result.
    SoundClips = SoundClipsSO::Instance();
    if (!complete) Engine::Log::Error("[DataManager] the built-in configuration is incomplete");
    return complete;
}

}  // namespace Vexor::Drivora
