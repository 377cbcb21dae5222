#pragma once
// The storage behind an installable interface: what was installed, else a stand-in.
#include <memory>

namespace Vexor::Drivora2 {

/// One slot per interface T, whose default-constructed T is the harmless stand-in.
template <typename T>
struct InstalledSlot {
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
