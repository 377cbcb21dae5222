/*
 * Selects which migration steps a save set still needs and builds the list the game ships with.
 * The version records ask for the steps from their stored version on and apply them in the order
 * returned; the one step here that changes data resets the story progress.
 */
#include "app/account/PipelineSaveConfig.h"

#include <algorithm>

#include "app/account/SaveDataManager.h"

namespace OtherModules::PipelineSave {

namespace {

// Filters without sorting, so the list order is the order of execution. Empty entries are skipped,
// and the pointers stay owned by the configuration. With the authored steps, preVersion 2 gives
// versions 2 and 3, preVersion 3 only the last.
std::vector<SaveStepConfig*> StepsFrom(const std::vector<std::shared_ptr<SaveStepConfig>>& steps, std::int32_t preVersion) {
    std::vector<SaveStepConfig*> next;
    for (const std::shared_ptr<SaveStepConfig>& step : steps)
        if (step && step->Version() >= preVersion) next.push_back(step.get());
    return next;
}

}  // namespace

std::vector<SaveStepConfig*> PipelineSaveConfig::GetNextSaveSteps(std::int32_t preVersion) const {
    return StepsFrom(saveStepConfigs, preVersion);
}

std::vector<SaveStepConfig*> PipelineSaveConfig::GetNextLocalSaveSteps(std::int32_t preVersion) const {
    return StepsFrom(localSaveStepConfigs, preVersion);
}

void PipelineSaveConfig::OnValidate() {
    // Stable, so steps of equal version keep their listed order.
    std::stable_sort(
        saveStepConfigs.begin(), saveStepConfigs.end(),
        [](const std::shared_ptr<SaveStepConfig>& a, const std::shared_ptr<SaveStepConfig>& b) { return a->Version() < b->Version(); });
}

std::unique_ptr<PipelineSaveConfig> PipelineSaveConfig::CreateAuthored() {
    auto config = std::make_unique<PipelineSaveConfig>();
    config->saveStepConfigs = {std::make_shared<Vexor::Drivora2::Upto0_0_24>(), std::make_shared<Vexor::Drivora2::Upto0_0_29>()};
    return config;
}

}  // namespace OtherModules::PipelineSave

namespace Vexor::Drivora2 {

void Upto0_0_29::ApplyChange() {
    StoryModeData story;
    story.CreateNew();
    SaveDataManager::Instance().storyModeData = std::move(story);
}

}  // namespace Vexor::Drivora2
