/*
 * Builds, loads and saves the character's clothing record. Default clothes come from the installed
 * configuration, once per gender for what is worn and again for what is owned.
 */
#include "app/account/CharacterSaveData.h"

#include "app/account/ports/SaveRecordsConfig.h"
#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"

namespace Vexor::Drivora2 {

GenderData::GenderData(EGender gender) : gd(gender) {
    // Copied one by one because the ids are widened to 64 bits here.
    for (const std::int32_t id : ISaveRecordsConfig::Current().DefaultClothes(gender)) lcid.push_back(id);
}

CharacterSaveData CharacterSaveData::Load() {
    return SaveFile::LoadOrCreate<CharacterSaveData>("CHARACTER_FILE", UserDataPathConfig::CHARACTER_FILE);
}

void CharacterSaveData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::CHARACTER_FILE); }

void CharacterSaveData::Create() {
    gds = {GenderData(EGender::Female), GenderData(EGender::Male)};
    sg = EGender::Female;
    // Emptied first, so calling Create again does not pile up ids; an id in both genders' defaults
    // is still listed twice.
    lcid.clear();
    for (const EGender gender : {EGender::Female, EGender::Male})
        for (const std::int32_t id : ISaveRecordsConfig::Current().DefaultClothes(gender)) lcid.push_back(id);
}

GenderData* CharacterSaveData::GetGenderData(EGender gender) {
    // The result points into gds and is invalid once that list is rebuilt, as Create does.
    for (GenderData& entry : gds)
        if (entry.gd == gender) return &entry;
    return nullptr;
}

}  // namespace Vexor::Drivora2
