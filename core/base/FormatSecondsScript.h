#pragma once
// The lap clock text of the race screens.
#include <string>

#include "engine/objects/Component.h"

/// Writes elapsed seconds as "mm:ss.hh".
class FormatSecondsScript : public Engine::Component {
public:
    /// Minutes (not capped), seconds and hundredths of `elapsed`, cut off: 65.432 gives "01:05.43".
    static std::string FormatSeconds(float elapsed);
};
