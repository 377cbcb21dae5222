#pragma once
// The configuration root: every configuration asset the game reads is reached through it. The
// assets of higher folders (lobby, multiplayer, offers, offline rewards) are held as data asset
// slots that their owners fill; the garage's catalogues come through its installed ICarCatalogue.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/common/EGender.h"
#include "app/content/CharacterConfigSO.h"
#include "app/content/UserDefaultSO.h"
#include "app/content/ports/DownloadableCatalogue.h"
#include "core/base/DataAsset.h"
#include "core/base/DrivoraSingleton.h"
#include "core/sound/SoundClipsSO.h"
#include "engine/time/Routine.h"

namespace Vexor::Drivora {

/// The scene's configuration root.
class DataManager : public Vexor::Drivora::Singleton<DataManager> {
public:
    using Action = std::function<void()>;

    /// Built-in content files the boot scene's root is filled from.
    static constexpr const char* kDefaultConfigPath = "config/UserDefaultSO.json";
    static constexpr const char* kCharacterConfigPaths[2] = {"config/CharacterConfig_Female.json", "config/CharacterConfig_Male.json"};

    /// The offline-mode container (its reward configuration).
    Vexor::Lib::DataAsset* ConfigOfflineMode = nullptr;
    /// The lobby's container of configuration assets.
    Vexor::Lib::DataAsset* ConfigHomeContainer = nullptr;
    /// Multiplayer ranking, rewards and trophy road.
    Vexor::Lib::DataAsset* ConfigMulti = nullptr;
    /// Offers.
    Vexor::Lib::DataAsset* ConfigOffer = nullptr;
    /// One character configuration per gender, two in all.
    std::vector<Vexor::Drivora2::CharacterConfigSO*> ConfigCharacters;
    /// The new-user defaults.
    UserDefaultSO* DefaultConfig = nullptr;
    /// The music and sound clips that the sound facade plays by role.
    SoundClipsSO* SoundClips = nullptr;

    /// Nothing to set up.
    void Init() {}
    /// Loads both character configurations and the string table, waiting across frames until
    /// exactly two configurations and the table have loaded; then hands the localised pictures
    /// to the picture components, sets the string table, builds the bad-word list and calls
    /// onSuccess. The first failing load calls onFail once and ends the routine (a new routine
    /// starts over); onSuccess is then never called.
    Engine::Routine IEInitAsync(Action onSuccess, Action onFail);
    /// The first character configuration of that gender, or nullptr.
    Vexor::Drivora2::CharacterConfigSO* GetConfigCharacter(Vexor::Drivora2::EGender gender) const;
    /// The configuration of the user model's selected gender, or nullptr.
    Vexor::Drivora2::CharacterConfigSO* GetSelectedConfigCharacter() const;
    /// A clothing model of that rarity picked uniformly over both configurations (skipping owned
    /// ones when ignoreOwned, and ones not on the device when requireDownloaded), or nullptr.
    /// `rarity` is the item model's rarity number.
    Vexor::Drivora2::CharacterModelSO* RandomConfigCharacter(std::int32_t rarity, bool requireDownloaded, bool ignoreOwned) const;
    /// A catalogue slot's refresh, or `onSuccess` at once for an empty slot.
    static void CheckDownloadedStatus(Vexor::Drivora2::IDownloadedCatalogue* catalogue, std::function<void()> onSuccess);

    /// Registers the readers of this folder's configuration assets (and of the animation
    /// controllers the character configurations load).
    static void RegisterReaders();
    /// The boot scene's authoring: reads the new-user defaults and both character
    /// configurations from the content folder into the root, which keeps them; the sound clips
    /// are the loaded SoundClipsSO. False (logged) when one cannot be read.
    bool LoadBuiltInAssets();

    void Awake() override { Singleton::Awake(); }
    void OnDestroy() override { Singleton::OnDestroy(); }

private:
    std::vector<std::shared_ptr<Vexor::Lib::DataAsset>> builtIn;
};

}  // namespace Vexor::Drivora
