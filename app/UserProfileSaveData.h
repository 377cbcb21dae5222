#pragma once
// The local profile record of the account save set.
#include <string>

namespace Vexor::Drivora2 {

/// The profile as saved on the device: the user name, the paying-player flag, and whether the record changed since it
/// was last written.
class UserProfileSaveData {
public:
    /// The saved user name.
    const std::string& UserName() const { return userName; }
    /// Sets the name, tells the typed bus (OnProfileUserChanged) and marks the record changed.
    /// The account save set writes changed records; until it exists saveImmediately only asks
    /// for it (IsSaveRequested).
    void SetUserName(const std::string& name, bool saveImmediately);
    /// True when the player counts as a paying player ("ip"; set outside the game's screens).
    bool IsPurchased() const { return ip; }
    /// Sets whether the player counts as a paying player and marks the record changed.
    void SetPurchased(bool purchased) {
        ip = purchased;
        changed = true;
    }
    /// True once the record changed since it was written.
    bool IsChanged() const { return changed; }
    /// True when a change asked to be written at once.
    bool IsSaveRequested() const { return saveRequested; }

private:
    std::string userName;
    bool ip = false;
    bool changed = false;
    bool saveRequested = false;
};

}  // namespace Vexor::Drivora2
