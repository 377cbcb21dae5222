/*
 * Parses the avatar replies and keeps one record per gender, looked up by a linear search. A full
 * reply replaces the whole list, while an update reply changes one existing record and never adds
 * one. Both parse into temporaries first, so a malformed reply leaves the stored data as it was.
 */
#include "app/account/UserCharacter.h"

#include "app/account/ports/BackendServices.h"
#include "app/common/JsonFields.h"
#include "app/time/RequestGuard.h"
#include "core/base/EnumNames.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

// Turns a value that names no gender into an exception, so callers can use the result without a
// check.
EGender GenderOf(const Engine::Json& object, std::string_view key) {
    const std::optional<EGender> gender = ParseGender(JsonFields::At(object, key));
    if (!gender) throw JsonFieldError("\"" + std::string(key) + "\" names no gender");
    return *gender;
}

/// The avatar keys of a reply.
void ReadAvatar(const Engine::Json& object, UserGender& into) {
    // The copy carries over the gender, which is not read here.
    UserGender read = into;
    read.poseId = JsonFields::Long(object, "poseId");
    read.faceId = JsonFields::Long(object, "faceId");
    read.skinId = JsonFields::Long(object, "skinId");
    // The ids are appended below, so the copied ones must go first: old clothes 1 and 2 with a
    // reply of 3 give just 3.
    read.arrClothes.clear();
    for (const Engine::Json& id : JsonFields::Array(object, "arrClothes")) read.arrClothes.push_back(JsonFields::AsLong(id, "arrClothes"));
    into = std::move(read);
}

}  // namespace

std::string GenderName(EGender gender) { return std::string(Vexor::Utilities::EnumName(gender)); }

std::optional<EGender> ParseGender(const Engine::Json& value) { return JsonFields::AsEnum<EGender>(value); }

void UserCharacter::InitCharacterData(const Engine::Json& reply) {
    const EGender selected = GenderOf(reply, "selectGender");
    std::vector<UserGender> read;
    for (const Engine::Json& element : JsonFields::Array(reply, "genderData")) {
        UserGender& record = read.emplace_back();
        record.gender = GenderOf(element, "gender");
        ReadAvatar(element, record);
    }
    selectGender = selected;
    genders = std::move(read);
}

// Leaves selectGender alone, even when the reply is for another gender.
void UserCharacter::UpdateGenderData(const Engine::Json& reply) {
    const EGender gender = GenderOf(reply, "gender");
    UserGender* record = GetGenderData(gender);
    if (!record) {
        Engine::Log::Error("Don't have data of Gender {0}", GenderName(gender));
        return;
    }
    ReadAvatar(reply, *record);
}

// The pointer leads into the vector, so it must not be kept across InitCharacterData, which
// replaces the records.
UserGender* UserCharacter::GetGenderData(EGender gender) {
    for (UserGender& record : genders)
        if (record.gender == gender) return &record;
    return nullptr;
}

// Gives nullptr when the selected gender has no record, as InitCharacterData does not check that
// it has one.
UserGender* UserCharacter::GetSelectGenderData() { return GetGenderData(selectGender); }

void UserCharacter::LoadData(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) {
    auto guarded = RequestGuard::Guard("the character load", std::move(onDone), std::move(onFail));
    IBackendServices::Current().GetCharacter(std::move(guarded.onDone), std::move(guarded.onFail));
}

}  // namespace Vexor::Drivora2
