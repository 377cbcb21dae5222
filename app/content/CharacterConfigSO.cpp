/*
 * Builds character configurations and animation controllers from JSON and loads a configuration's
 * controller through the content facade. Reading fills the model list first and then the default
 * models as pointers into it. InitLoadAsync later fetches the controller by the key that was read,
 * and CheckDownloadedStatus hands on the models' download records for a refresh.
 */
#include "app/content/CharacterConfigSO.h"

#include <utility>

#include "app/account/UserCharacter.h"
#include "app/content/AddressableLoader.h"

namespace Vexor::Drivora2 {

std::unique_ptr<CharacterAnimator> CharacterAnimator::FromJson(const Engine::Json& json) {
    const auto states = json.is_object() ? json.find("states") : json.end();
    if (!json.is_object() || states == json.end() || !states->is_array()) return nullptr;
    auto animator = std::make_unique<CharacterAnimator>();
    for (const Engine::Json& state : *states) {
        // One entry that is not text rejects the whole controller, and the states read so far go
        // with it.
        if (!state.is_string()) return nullptr;
        animator->states.push_back(state.get<std::string>());
    }
    return animator;
}

std::unique_ptr<CharacterConfigSO> CharacterConfigSO::FromJson(const Engine::Json& json) {
    if (!json.is_object() || !json.contains("Gender")) return nullptr;
    const std::optional<EGender> gender = ParseGender(json["Gender"]);
    if (!gender) return nullptr;
    auto config = std::make_unique<CharacterConfigSO>();
    config->Gender = *gender;
    config->RefAnimatorController = Engine::JsonGet<std::string>(json, "RefAnimatorController", "");
    if (const auto models = json.find("List_ConfigModels"); models != json.end() && models->is_array())
        for (const Engine::Json& m : *models) {
            auto model = std::make_unique<CharacterModelSO>();
            model->config = {Engine::JsonGet<std::int32_t>(m, "id", 0), Engine::JsonGet<std::int32_t>(m, "rarity", 0)};
            model->AaData.AssetRef = Engine::JsonGet<std::string>(m, "AssetRef", "");
            config->List_ConfigModels.push_back(std::move(model));
        }
    // Runs after the models are read, since ids are looked up among them and the pointers aim at
    // objects that list owns. An unknown id is dropped and a repeated one is added again: models
    // 11 and 12 with defaults 12, 99, 12 give two pointers to model 12.
    if (const auto defaults = json.find("Array_DefaultModels"); defaults != json.end() && defaults->is_array())
        for (const Engine::Json& id : *defaults)
            for (const auto& model : config->List_ConfigModels)
                if (id.is_number_integer() && model->config.id == id.get<std::int64_t>()) {
                    config->Array_DefaultModels.push_back(model.get());
                    break;
                }
    return config;
}

void CharacterConfigSO::InitLoadAsync(Action onSuccess, Action onFail) {
    Vexor::Drivora::AddressableLoader::LoadAsset<CharacterAnimator>(
        RefAnimatorController, {},
        [this, onSuccess = std::move(onSuccess)](Engine::ContentHandle handle) {
            const bool alive = IsLoaded(this);  // the configuration may have been unloaded while the entry loaded
            if (alive) {
                // Copied out because the handle is released below; a load that brings no asset
                // clears the controller yet still counts as a success.
                const CharacterAnimator* animator = handle.Asset<CharacterAnimator>();
                AnimatorController = animator ? std::optional<CharacterAnimator>(*animator) : std::nullopt;
            }
            // Released even when the configuration is gone, otherwise the finished load would stay
            // held.
            Vexor::Drivora::AddressableLoader::ReleaseAssetHandle(handle);
            if (alive && onSuccess) onSuccess();
        },
        [onFail = std::move(onFail)](Engine::ContentHandle handle) {
            // This callback does not touch the configuration, so it needs no alive check and
            // onFail runs even after an unload.
            Vexor::Drivora::AddressableLoader::ReleaseAssetHandle(handle);
            if (onFail) onFail();
        });
}

void CharacterConfigSO::CheckDownloadedStatus(std::function<void()> onSuccess) {
    std::vector<AddressableBaseData*> entries;
    for (const auto& model : List_ConfigModels) entries.push_back(&model->AaData);
    UpdateDownloadedStatus(entries, std::move(onSuccess));
}

}  // namespace Vexor::Drivora2
