/*
 * Reads a car's look from JSON into a temporary record and assigns it only when every key was
 * read, so an exception never leaves a half-updated look.
 */
#include "app/account/UserCarCustomize.h"

#include "app/common/JsonFields.h"

namespace Vexor::Drivora2 {

void UserCarCustomize::UpdateCarCustomize(const Engine::Json& customize) {
    UserCarCustomize read;
    read.UpdateFreeParts(customize);
    read.patternId = JsonFields::Long(customize, "patternId");
    read.decal = JsonFields::Text(customize, "decal");
    *this = std::move(read);
}

void UserCarCustomize::UpdateFreeParts(const Engine::Json& parts) {
    // Starts from a copy of the current record, so patternId and decal, which are not read here,
    // keep their values.
    UserCarCustomize read = *this;
    read.paintId = JsonFields::Long(parts, "paintId");
    read.paintHoodId = JsonFields::Long(parts, "paintHoodId");
    read.paintRoofId = JsonFields::Long(parts, "paintRoofId");
    read.rimId = JsonFields::Long(parts, "rimId");
    read.rimColorId = JsonFields::Long(parts, "rimColorId");
    read.wingId = JsonFields::Long(parts, "wingId");
    *this = std::move(read);
}

}  // namespace Vexor::Drivora2
