#pragma once
// The number conventions of the device's culture: separators and the percent pattern.
#include <string>

namespace Vexor::Lib {

/// How numbers are written in one culture.
struct Culture {
    std::string name = "en-US";
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    /// The percent text, "{0}" standing for the number ("{0}%", "{0} %").
    std::string percentPattern = "{0}%";

    /// English (United States).
    static Culture EnUS() { return {}; }
    /// The culture the device reports; en-US until set.
    static const Culture& Current();
    /// Replaces the device culture (start-up and tests).
    static void SetCurrent(Culture culture);
};

}  // namespace Vexor::Lib
