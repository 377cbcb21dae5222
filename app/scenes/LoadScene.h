#pragma once
// A scene component that moves on to a named scene as soon as its own scene starts.
#include <string>

#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"

/// Loads `SceneName` singly when its scene starts, after `DelayTime`, holding the activation
/// back until the load reaches 0.9.
class LoadScene : public Engine::Component {
public:
    /// The scene to load; empty or blank loads nothing. Set while the scene is authored.
    std::string SceneName;
    /// Pause before the load (s of game time); 0 or less waits to the end of the frame.
    float DelayTime = 0.0f;

    /// The load's progress, 0 to 1.
    float Progress() const { return progress; }

    void Start() override;

private:
    Engine::Routine LoadNext();
    float progress = 0.0f;
};
