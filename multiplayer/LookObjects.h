#pragma once
// The binary object forms of a car look ("dcc") and a driver ("cd") that room messages carry.
#include <memory>

#include "app/account/UserCarCustomize.h"
#include "app/account/UserCharacter.h"
#include "netformat/NWObject.h"

namespace Vexor::Drivora2 {

using TQNetwork::Entities::Data::NWObject;

/// A car look as a new object: "pid", "hid", "rfid", "ptid", "rid", "rcid", "wid" (LONG) and "dc" (TEXT).
std::shared_ptr<NWObject> CarLookToNWObject(const UserCarCustomize& look);
/// Reads the look's keys into `look`: an absent id reads as 0 and an absent "dc" as no text; a
/// value of another type throws the object model's error and leaves `look` as it was.
void UnpackCarLook(const NWObject& object, UserCarCustomize& look);

/// A driver as a new object: "gd" (INT, the gender's number), "fid", "sid" (LONG) and "lc"
/// (LONG array of clothing ids); the pose is not carried.
std::shared_ptr<NWObject> GenderToNWObject(const UserGender& gender);
/// Reads the driver's keys into `gender` (absent keys as 0 or no clothes; the pose is kept);
/// errors as UnpackCarLook.
void UnpackGender(const NWObject& object, UserGender& gender);

}  // namespace Vexor::Drivora2
