#pragma once
// The configuration root: where the download code finds the garage's and the characters'
// downloadable catalogues. The folders that own those catalogues install them.
#include <functional>
#include <vector>

#include "app/DownloadedCatalogue.h"
#include "app/EGender.h"
#include "core/base/DrivoraSingleton.h"

namespace Vexor::Drivora {

/// The garage configuration's downloadable catalogues; an empty slot answers at once.
struct GarageCatalogues {
    Vexor::Drivora2::IDownloadedCatalogue* CarConfig = nullptr;
    Vexor::Drivora2::IDownloadedCatalogue* ConfigCarRim = nullptr;
    Vexor::Drivora2::IDownloadedCatalogue* ConfigCarWing = nullptr;
};

/// One gender's character configuration, as the download code sees it: its clothing catalogue.
struct CharacterConfig {
    Vexor::Drivora2::EGender Gender = Vexor::Drivora2::EGender::None;
    Vexor::Drivora2::IDownloadedCatalogue* catalogue = nullptr;
};

/// The scene's configuration root.
class DataManager : public Vexor::Drivora::Singleton<DataManager> {
public:
    /// The garage's catalogues (cars, rims, wings).
    GarageCatalogues ConfigGarageCar;
    /// One character configuration per gender.
    std::vector<CharacterConfig> ConfigCharacters;

    /// The clothing catalogue of the first character configuration of that gender, or nullptr.
    Vexor::Drivora2::IDownloadedCatalogue* GetConfigCharacter(Vexor::Drivora2::EGender gender) const;
    /// A catalogue slot's refresh, or `onSuccess` at once for an empty slot.
    static void CheckDownloadedStatus(Vexor::Drivora2::IDownloadedCatalogue* catalogue, std::function<void()> onSuccess);

    void Awake() override { Singleton::Awake(); }
    void OnDestroy() override { Singleton::OnDestroy(); }
};

}  // namespace Vexor::Drivora
