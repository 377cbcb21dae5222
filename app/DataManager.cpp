/*
 * Finds a gender's clothing catalogue and runs status checks on catalogue slots that may be null.
 */
#include "app/DataManager.h"

#include <utility>

namespace Vexor::Drivora {

Vexor::Drivora2::IDownloadedCatalogue* DataManager::GetConfigCharacter(Vexor::Drivora2::EGender gender) const {
    // The first entry of that gender ends the search, even when its catalogue is null.
    for (const CharacterConfig& config : ConfigCharacters)
        if (config.Gender == gender) return config.catalogue;
    return nullptr;
}

void DataManager::CheckDownloadedStatus(Vexor::Drivora2::IDownloadedCatalogue* catalogue, std::function<void()> onSuccess) {
    if (catalogue) catalogue->CheckDownloadedStatus(std::move(onSuccess));
    else if (onSuccess) onSuccess();
}

}  // namespace Vexor::Drivora
