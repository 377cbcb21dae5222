/*
 * Converts car looks and drivers to keyed binary objects and back. The readers take a missing key
 * as 0, empty text or no clothes, so an object with fewer keys still reads. Both readers gather
 * their values in locals and assign them at the end, which keeps the caller's record whole when a
 * read throws. Key names and value types must stay the same in a writer and its reader.
 */
#include "multiplayer/LookObjects.h"

#include <cstdint>
#include <string_view>

namespace Vexor::Drivora2 {
namespace {

std::int64_t LongOr0(const NWObject& object, std::string_view key) { return object.ContainsKey(key) ? object.GetLong(key) : 0; }

}  // namespace

std::shared_ptr<NWObject> CarLookToNWObject(const UserCarCustomize& look) {
    auto object = NWObject::NewInstance();
    object->PutLong("pid", look.paintId);
    object->PutLong("hid", look.paintHoodId);
    object->PutLong("rfid", look.paintRoofId);
    object->PutLong("ptid", look.patternId);
    object->PutLong("rid", look.rimId);
    object->PutLong("rcid", look.rimColorId);
    object->PutLong("wid", look.wingId);
    object->PutText("dc", look.decal);
    return object;
}

void UnpackCarLook(const NWObject& object, UserCarCustomize& look) {
    UserCarCustomize read;
    read.paintId = LongOr0(object, "pid");
    read.paintHoodId = LongOr0(object, "hid");
    read.paintRoofId = LongOr0(object, "rfid");
    read.patternId = LongOr0(object, "ptid");
    read.rimId = LongOr0(object, "rid");
    read.rimColorId = LongOr0(object, "rcid");
    read.wingId = LongOr0(object, "wid");
    if (object.ContainsKey("dc")) read.decal = object.GetText("dc").value_or("");
    // Replaces the whole look, so a key absent from the object clears the old value instead of
    // keeping it.
    look = std::move(read);
}

std::shared_ptr<NWObject> GenderToNWObject(const UserGender& gender) {
    auto object = NWObject::NewInstance();
    object->PutInt("gd", static_cast<std::int32_t>(gender.gender));
    object->PutLong("fid", gender.faceId);
    object->PutLong("sid", gender.skinId);
    object->PutLongArray("lc", gender.arrClothes);
    return object;
}

void UnpackGender(const NWObject& object, UserGender& gender) {
    const std::int32_t number = object.ContainsKey("gd") ? object.GetInt("gd") : 0;
    const std::int64_t face = LongOr0(object, "fid");
    const std::int64_t skin = LongOr0(object, "sid");
    std::vector<std::int64_t> clothes;
    if (object.ContainsKey("lc")) clothes = object.GetLongArray("lc").value_or(std::vector<std::int64_t>{});
    // All reads are done by now, so the driver changes completely or not at all. The pose is not
    // assigned and keeps its value.
    gender.gender = static_cast<EGender>(number);
    gender.faceId = face;
    gender.skinId = skin;
    gender.arrClothes = std::move(clothes);
}

}  // namespace Vexor::Drivora2
