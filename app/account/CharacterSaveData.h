#pragma once
// The character's local record: the clothing each gender wears and the clothing owned here.
#include <cstdint>
#include <vector>

#include "app/common/EGender.h"
#include "app/common/ISaveDatable.h"

namespace Vexor::Drivora2 {

/// One gender's worn clothing: {"gd", "spid", "fid", "sid", "lcid"}.
struct GenderData {
    EGender gd = EGender::Female;
    std::int32_t spid = 0;           // pose id
    std::int32_t fid = 0;            // face id
    std::int32_t sid = 0;            // skin id
    std::vector<std::int64_t> lcid;  // clothing worn

    GenderData() = default;
    /// A gender wearing its configuration's default clothing.
    explicit GenderData(EGender gender);

    static void Fields(auto& self, auto&& field) {
        field("gd", self.gd);
        field("spid", self.spid);
        field("fid", self.fid);
        field("sid", self.sid);
        field("lcid", self.lcid);
    }
};

/// "/characterdatas.json": {"gds", "sg", "lcid"}.
class CharacterSaveData : public OtherModules::Common::ISaveDatable {
public:
    std::vector<GenderData> gds;     // Female first, Male second
    EGender sg = EGender::Female;    // the gender whose entry GetGenderData gives
    std::vector<std::int32_t> lcid;  // clothing owned on this device

    /// The record of the file, else a new record given Create().
    static CharacterSaveData Load();
    /// Writes the file (always).
    void Save() override;
    /// Nothing.
    void Init() override {}
    /// Both genders in their default clothing, Female selected, the default clothing of both
    /// configurations owned.
    void Create() override;
    /// The first entry of that gender, or nullptr.
    GenderData* GetGenderData(EGender gender);

    static void Fields(auto& self, auto&& field) {
        field("gds", self.gds);
        field("sg", self.sg);
        field("lcid", self.lcid);
    }
};

}  // namespace Vexor::Drivora2
