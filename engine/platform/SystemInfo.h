#pragma once
// Facts about the device: its processor, its memory, its graphics device and its names.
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
    /// A stable identifier of this device (40 hex digits): from the machine's id, else one made
    /// once and kept in the preference store.
    static const std::string& DeviceUniqueIdentifier();
    /// The device's name as its user set it (the host name); "localhost" when the machine does not tell.
    static const std::string& DeviceName();
    /// The device's model (the board's product name); "PC" when the machine does not tell.
    static const std::string& DeviceModel();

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
    /// Sets the device's unique identifier.
    static void SetDeviceUniqueIdentifier(std::string identifier);
    /// Sets the device's name.
    static void SetDeviceName(std::string name);
    /// Sets the device's model.
    static void SetDeviceModel(std::string model);
    /// Forgets every value set, so the next reads ask the machine again.
    static void ResetForTests();
};

}  // namespace Engine
