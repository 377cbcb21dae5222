#pragma once
// Placed on downloadable object templates: an instance that is destroyed rather than released
// still hands itself back to the content store.
#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

/// Releases its object's instance when the object is destroyed.
class AddressableModel : public Engine::Component {
public:
    /// Releases the instance unless it was released already (a release destroys the object too).
    void OnDestroy() override;
};

}  // namespace Vexor::Drivora2
