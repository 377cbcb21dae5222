#pragma once
// The built-in cars as object templates, built in code.
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// Registers the game's car templates under the model keys of the garage and the store.
class CarTemplates {
public:
    /// The model keys of the built-in cars: "Car_001", "Car_002", "Car_003".
    static const std::vector<std::string>& BuiltIn();
    /// The key of the driver template the race copies for every car: an object with a driver
    /// whose look-ahead ray tests the layer "Car".
    static constexpr const char* kDriverTemplate = "Player";
    /// Registers every built-in car and the driver template (and the race's layers); returns how
    /// many cars.
    static int RegisterBuiltIn();
    /// Builds a car into `root`: a 1500 kg body with its box on a child, four wheels in the order
    /// front right, front left, back right, back left, the look under a level-of-detail group, the car
    /// controller with a manual gearbox at the start, nitro exhaust, damage, track progress, bounds,
    /// camera points, the car's sounds, the wreck watch and a recording look applier on the look. `stacks` above 0 gives a stack nitro of that many stacks.
    static void Build(Engine::GameObject& root, int stacks = 0);
};

}  // namespace Vexor::Drivora2
