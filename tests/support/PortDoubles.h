#pragma once
// The doubles a test installs in the ports, each installed when handed over and every port
// emptied again when the holder goes, so that no fixture pairs installs by hand.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Testing {

/// Holds the doubles a fixture installed and brings each port's stand-in back on destruction.
class PortDoubles {
public:
    PortDoubles() = default;
    PortDoubles(const PortDoubles&) = delete;
    PortDoubles& operator=(const PortDoubles&) = delete;
    ~PortDoubles() {
        for (auto clear = clears.rbegin(); clear != clears.rend(); ++clear) (*clear)();
    }

    /// Installs `object` in every one of `Ports` and returns it; those ports are emptied later.
    template <typename... Ports, typename Double>
    std::shared_ptr<Double> Use(std::shared_ptr<Double> object) {
        static_assert(sizeof...(Ports) > 0, "name the ports the double is installed in");
        (Ports::Install(object), ...);
        (clears.push_back([] { Ports::Install({}); }), ...);
        held.push_back(object);
        return object;
    }

private:
    std::vector<std::shared_ptr<void>> held;
    std::vector<std::function<void()>> clears;
};

}  // namespace Engine::Testing
