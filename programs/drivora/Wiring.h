#pragma once
// The game's wiring: every port installed with the game's implementation, every template and
// scene registered. The game program runs it first; tests build the same wiring.

namespace Drivora::Game {

/// Installs every port the game implements and registers every template and the "Boot" scene
/// (the boot scene with the notice console of a headless run). Run once before the first scene
/// loads; an engine reset empties the ports again.
void Wire();

}  // namespace Drivora::Game
