/*
 * Answers each question from the live singletons and falls back to the base class when the source
 * is missing. Nothing is cached, so an answer can change once DataManager or GPUConfig has been
 * set up.
 */
#include "app/startup/GameRecordsConfig.h"

#include "app/content/DataManager.h"

namespace Vexor::Drivora2 {

namespace {

// Null covers both a missing DataManager and an unset DefaultConfig, so callers need one test.
const Vexor::Drivora::UserDefaultSO* Defaults() {
    const Vexor::Drivora::DataManager* root = Vexor::Drivora::DataManager::Instance();
    return root ? root->DefaultConfig : nullptr;
}

}  // namespace

std::int32_t GameRecordsConfig::DefaultMMR() {
    const Vexor::Drivora::UserDefaultSO* defaults = Defaults();
    return defaults ? defaults->MMR : ISaveRecordsConfig::DefaultMMR();
}

std::int64_t GameRecordsConfig::GetRequireXP(std::int64_t level) {
    const Vexor::Drivora::UserDefaultSO* defaults = Defaults();
    return defaults ? defaults->GetRequireXP(level) : ISaveRecordsConfig::GetRequireXP(level);
}

GPUConfig::GPUPerformance GameRecordsConfig::DeviceTier() {
    const GPUConfig* tier = GPUConfig::Instance();
    return tier ? tier->gpuPerformance : ISaveRecordsConfig::DeviceTier();
}

// Has no base-class fallback: a missing root or character gives an empty list. Null models are
// skipped and the array's order is kept.
std::vector<std::int32_t> GameRecordsConfig::DefaultClothes(EGender gender) {
    const Vexor::Drivora::DataManager* root = Vexor::Drivora::DataManager::Instance();
    const CharacterConfigSO* character = root ? root->GetConfigCharacter(gender) : nullptr;
    std::vector<std::int32_t> ids;
    if (character)
        for (const CharacterModelSO* model : character->Array_DefaultModels)
            if (model) ids.push_back(model->config.id);
    return ids;
}

}  // namespace Vexor::Drivora2
