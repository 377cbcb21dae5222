#pragma once
// The device's record of how the player signed in last.
#include <cstdint>

#include "app/common/ISaveDatable.h"

namespace Vexor::Drivora2 {

/// The sign-in providers.
enum class ELoginType : std::int32_t { None = -1, Guest = 0, Facebook = 1, Google = 2, AUTHORIZATION = 3, GameCenter = 4, QID = 5 };

/// "/logindatas.json": {"tlg"}, the provider linked last.
class LoginLocalData : public OtherModules::Common::ISaveDatable {
public:
    /// tlg.
    ELoginType TypeLogin() const { return tlg; }
    void SetTypeLogin(ELoginType type) { tlg = type; }

    /// The record of the file, else a record with tlg None.
    static LoginLocalData Load();
    /// Writes the file (always).
    void Save() override;
    /// Nothing.
    void Init() override {}
    /// tlg = None.
    void Create() override { tlg = ELoginType::None; }

    static void Fields(auto& self, auto&& field) { field("tlg", self.tlg); }

private:
    ELoginType tlg = ELoginType::None;
};

}  // namespace Vexor::Drivora2
