#pragma once
// Facts about the device: its processor, its memory and its graphics device.
#include <string>

namespace Engine {

/// The device's hardware as the game sees it. Each fact is read from the machine on first use
/// and can be set (tests, command line); ResetForTests reads the machine again.
class SystemInfo {
public:
    /// Logical processors (at least 1).
    static int ProcessorCount();
    /// Highest frequency of the processor (MHz); 0 when the machine does not tell.
    static int ProcessorFrequency();
    /// System memory (MB).
    static int SystemMemorySize();
    /// Graphics memory (MB); 0 without a graphics device.
    static int GraphicsMemorySize();
    /// Name of the graphics device; "Null Device" without one (the headless build draws nothing).
    static const std::string& GraphicsDeviceName();

    /// Sets the processor count (values below 1 become 1).
    static void SetProcessorCount(int count);
    /// Sets the processor frequency (MHz).
    static void SetProcessorFrequency(int megahertz);
    /// Sets the system memory (MB).
    static void SetSystemMemorySize(int megabytes);
    /// Sets the graphics memory (MB).
    static void SetGraphicsMemorySize(int megabytes);
    /// Sets the graphics device's name.
    static void SetGraphicsDeviceName(std::string name);
    /// Forgets every value set, so the next reads ask the machine again.
    static void ResetForTests();
};

}  // namespace Engine
