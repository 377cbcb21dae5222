#pragma once
// The device's app preferences.
#include <cstdint>

#include "app/common/ISaveDatable.h"

namespace Vexor::Drivora2 {

/// "/localappdata.json": {"gmti"}, the last tab chosen on the game-mode screen.
class AppLocalData : public OtherModules::Common::ISaveDatable {
public:
    /// gmti.
    std::int32_t GameModeTabIndex() const { return gmti; }
    void SetGameModeTabIndex(std::int32_t index) { gmti = index; }

    /// The record of the file, else a record with gmti 0.
    static AppLocalData Load();
    /// Writes the file (always).
    void Save() override;
    /// Nothing.
    void Init() override {}
    /// gmti = 0.
    void Create() override { gmti = 0; }

    static void Fields(auto& self, auto&& field) { field("gmti", self.gmti); }

private:
    std::int32_t gmti = 0;
};

}  // namespace Vexor::Drivora2
