#pragma once
// What a sign-out or an account deletion leaves on the device.

namespace Vexor::Drivora2 {

/// Run by the login screen once a sign-out or an account deletion has succeeded.
class SignOutWipe {
public:
    /// Deletes every file at the top of the private data folder (sub-folders stay) and every
    /// preference key; forgets the chapter of the race parameters; rebuilds the empty user model;
    /// writes fresh device records with no login type. The account set is unloaded and the
    /// durability tick stopped, so nothing of the signed-out account is written again until the
    /// next sign-in's Preload.
    static void Run();
};

}  // namespace Vexor::Drivora2
