#pragma once
// The one storage behind every installable interface (port): what was installed, else a
// stand-in. Every slot is listed by name, and an engine reset empties them all.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vexor::Drivora2 {

/// The register of every slot that has been touched (installed, asked or checked).
class InstalledSlots {
public:
    /// One slot: the interface's name and whether something is installed in it.
    struct Entry {
        std::string name;
        bool installed = false;
    };
    /// Every registered slot, sorted by name.
    static std::vector<Entry> List();
    /// Registers a slot; `clear` empties it (run by every engine reset).
    static void Register(std::string name, std::function<bool()> isInstalled, std::function<void()> clear);
    /// Empties every slot: each answers with its stand-in again.
    static void ClearAll();
    /// The readable name of a type, from its type information.
    static std::string NameOf(const char* mangled);
};

/// One slot per interface T, whose default-constructed StandIn (T itself unless given) is the
/// harmless stand-in.
template <typename T, typename StandIn = T>
class InstalledSlot {
public:
    /// Installs the object (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<T> object) {
        (void)registered;
        Held() = std::move(object);
    }
    /// The installed object, else the stand-in.
    static T& Current() {
        (void)registered;
        static StandIn standIn;
        return Held() ? *Held() : standIn;
    }
    /// True while something is installed.
    static bool IsInstalled() {
        (void)registered;
        return static_cast<bool>(Held());
    }
    /// The installed object, or empty.
    static const std::shared_ptr<T>& Installed() {
        (void)registered;
        return Held();
    }

private:
    static std::shared_ptr<T>& Held() {
        static std::shared_ptr<T> held;
        static const bool listed =
            (InstalledSlots::Register(
                 InstalledSlots::NameOf(typeid(T).name()), [] { return static_cast<bool>(held); }, [] { held.reset(); }),
             true);
        (void)listed;
        return held;
    }
    /// Registers the slot at start-up in every program that can reach it, so that the register
    /// lists it before anything touches it.
    static inline const bool registered = (Held(), true);
};

}  // namespace Vexor::Drivora2
