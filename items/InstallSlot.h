#pragma once
// An installable slot: the object a higher folder installs, else a stand-in of the interface's
// own defaults.
#include <memory>

namespace Vexor::Drivora2 {

/// The slot of interface T; T's own virtual defaults are the stand-in.
template <typename T>
struct InstallSlot {
    /// The installed object, or empty.
    static std::shared_ptr<T>& Installed() {
        static std::shared_ptr<T> installed;
        return installed;
    }
    /// The installed object, else the stand-in.
    static T& Current() {
        static T standIn;
        return Installed() ? *Installed() : standIn;
    }
};

}  // namespace Vexor::Drivora2
