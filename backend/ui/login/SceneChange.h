#pragma once
// A scene change that waits its turn: the scene loader refuses a load while another one runs.
#include <functional>
#include <string>

namespace Vexor::Drivora2 {

/// Loads the built-in scene through the scene loader (its loading popup hidden at the end) as
/// soon as no other load runs, then runs onLoaded. The wait runs on the routine runner, so it
/// outlives the caller's scene. Without a scene loader the error is logged and nothing runs.
void LoadSceneWhenIdle(const std::string& scene, std::function<void()> onLoaded);

}  // namespace Vexor::Drivora2
