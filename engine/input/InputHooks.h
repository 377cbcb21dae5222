#pragma once
// Private to the input area.

namespace Engine::detail {
/// Registers, once, the frame hook that closes input frames and the reset hook that clears input and screen.
void EnsureInputHooks();
}  // namespace Engine::detail
