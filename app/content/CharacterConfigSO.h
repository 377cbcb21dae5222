#pragma once
// The character configurations in the least form the configuration root needs: one per gender,
// with its clothing models and its animation controller. The garage completes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/EGender.h"
#include "app/content/AddressableBaseData.h"
#include "app/content/ports/DownloadableCatalogue.h"
#include "core/base/DataAsset.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// An animation controller as the content store holds it (entries of the type
/// "AnimatorController"): the names of its states.
struct CharacterAnimator {
    std::vector<std::string> states;
    /// Reads "states"; nullptr when it is not a list of texts.
    static std::unique_ptr<CharacterAnimator> FromJson(const Engine::Json& json);
};

/// One clothing model of a character configuration.
class CharacterModelSO : public Vexor::Lib::DataAsset {
public:
    /// The model's item record.
    struct Config {
        std::int32_t id = 0;
        /// Rarity, as the item model numbers it (None 0, Common 1, Uncommon 2, Rare 3, Epic 4, Legendary 5).
        std::int32_t rarity = 0;
    };
    Config config;
    /// The model's downloadable data and its downloaded flag.
    AddressableBaseData AaData;

    /// True when the player owns the outfit. Default false; the garage, which keeps the owned
    /// clothes, answers for its own models.
    virtual bool IsUnlocked() const { return false; }
};

/// The character configuration of one gender.
class CharacterConfigSO : public Vexor::Lib::DataAsset, public IDownloadedCatalogue {
public:
    using Action = std::function<void()>;
    /// Reader name of the asset in content files.
    static constexpr const char* kTypeName = "CharacterConfigSO";

    EGender Gender = EGender::None;
    /// The clothing models, in catalogue order.
    std::vector<std::unique_ptr<CharacterModelSO>> List_ConfigModels;
    /// The models a new character wears (among List_ConfigModels).
    std::vector<CharacterModelSO*> Array_DefaultModels;
    /// Content key of the configuration's animation controller.
    std::string RefAnimatorController;
    /// The animation controller, once InitLoadAsync has loaded it.
    std::optional<CharacterAnimator> AnimatorController;

    /// Reads "Gender", "RefAnimatorController", "List_ConfigModels" ({"id", "rarity",
    /// "AssetRef"} each) and "Array_DefaultModels" (model ids); nullptr without a known gender.
    static std::unique_ptr<CharacterConfigSO> FromJson(const Engine::Json& json);

    /// Loads the animation controller, then onSuccess; a failed load calls onFail.
    virtual void InitLoadAsync(Action onSuccess, Action onFail);
    /// Refreshes every model's downloaded flag, then runs onSuccess once.
    void CheckDownloadedStatus(std::function<void()> onSuccess) override;
};

}  // namespace Vexor::Drivora2
