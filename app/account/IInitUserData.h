#pragma once
// A part of the user model that loads itself from the backend.
#include <cstdint>
#include <functional>

namespace Vexor::Drivora2 {

/// Loads one part of the signed-in player's data.
class IInitUserData {
public:
    virtual ~IInitUserData() = default;
    /// Starts the load: onDone once loaded, or onFail with the backend connection's code.
    virtual void LoadData(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) = 0;
};

/// A part the model does not use: its load calls neither callback.
class UserInventory : public IInitUserData {
public:
    void LoadData(std::function<void()>, std::function<void(std::int32_t)>) override {}
};

/// One item of a player (declared for the protocol).
struct UserItem {
    std::int64_t carId = 0;
    std::int64_t type = 0;
    std::int64_t amount = 0;
};

}  // namespace Vexor::Drivora2
