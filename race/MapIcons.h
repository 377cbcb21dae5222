#pragma once
// What an object of the race world offers to be shown on the minimap and the large map.
namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// An object with an icon on the minimap.
class IIconInMinimap {
public:
    virtual ~IIconInMinimap() = default;
    /// The interface object to show on the minimap, or nullptr.
    virtual Engine::GameObject* IconContainer() = 0;
};

/// An object with an icon on the large map.
class IIconInLargeMap {
public:
    virtual ~IIconInLargeMap() = default;
    /// The interface object to show on the large map, or nullptr.
    virtual Engine::GameObject* IconContainerForLargeMap() = 0;
};

}  // namespace Vexor::Drivora2
