#pragma once
// The player's driver avatar: one record per gender and the selected gender.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/account/IInitUserData.h"
#include "app/common/EGender.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// The member name of a gender ("Female", "Male", "None").
std::string GenderName(EGender gender);
/// A gender given by name or by number, or nullopt when the value names none.
std::optional<EGender> ParseGender(const Engine::Json& value);

/// The avatar of one gender: pose, face, skin and clothing ids.
struct UserGender {
    EGender gender = EGender::Female;
    std::int64_t poseId = 0;
    std::int64_t faceId = 0;
    std::int64_t skinId = 0;
    std::vector<std::int64_t> arrClothes;
};

/// The character record: the selected gender and the per-gender avatars.
class UserCharacter : public IInitUserData {
public:
    /// The selected gender.
    EGender selectGender = EGender::Female;
    /// One record per gender the backend gave.
    std::vector<UserGender> genders;

    /// Loads the character record from the backend ("getCurrentGender").
    void LoadData(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) override;
    /// Sets the selected gender from "selectGender" and replaces the records with one per
    /// element of "genderData". Throws JsonFieldError on a missing or malformed key (nothing changes).
    void InitCharacterData(const Engine::Json& reply);
    /// Updates the record of the reply's "gender" from "poseId", "faceId", "skinId" and
    /// "arrClothes"; without such a record it logs the error and changes nothing.
    void UpdateGenderData(const Engine::Json& reply);
    /// The record of the selected gender, or nullptr.
    UserGender* GetSelectGenderData();
    /// The record of a gender, or nullptr.
    UserGender* GetGenderData(EGender gender);
};

}  // namespace Vexor::Drivora2
