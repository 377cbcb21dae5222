#pragma once
// The holder of one outside service: what a host or a test installed, else a fresh default.
#include <memory>

namespace Engine {

/// One installable service T; Default (a T) answers while nothing is installed.
template <typename T, typename Default>
class ServiceSlot {
public:
    /// The installed service, else the default one.
    static T& Current() { return *Held(); }
    /// Installs a service; nullptr brings back a fresh default.
    static void Install(std::shared_ptr<T> service) { Held() = service ? std::move(service) : std::make_shared<Default>(); }

private:
    static std::shared_ptr<T>& Held() {
        static std::shared_ptr<T> held = std::make_shared<Default>();
        return held;
    }
};

}  // namespace Engine
