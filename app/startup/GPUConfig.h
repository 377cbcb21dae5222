#pragma once
// The device tier: how much the device can draw, fixed once at start-up.
#include <string>

#include "app/common/GPUPerformance.h"
#include "core/base/DrivoraSingleton.h"

/// Classifies the device into a tier and a group (1 best to 4 worst) from its processor, memory,
/// graphics device and screen, and sets the render scale and HDR to suit.
class GPUConfig : public Vexor::Drivora::Singleton<GPUConfig> {
public:
    /// The device tier.
    using GPUPerformance = ::GPUPerformance;

    /// The tier found by Init.
    GPUPerformance gpuPerformance = GPUPerformance::Low;
    /// The group found by Init: 1 best to 4 worst.
    int performanceGroup = 0;

    /// The tier.
    GPUPerformance Performance() const { return gpuPerformance; }
    /// The group.
    int PerformanceGroup() const { return performanceGroup; }

    /// Finds the tier and group, logs them with the device facts, and sets the render settings.
    void Init();
    /// The tier a graphics device's name gives (Adreno by model, Mali by series and cores,
    /// PowerVR low, any other high), with its group.
    static GPUPerformance IsGoodGPU(const std::string& gpuName, int& group);
    /// Whether the game should draw less: never off Android; on Android for Low, and for Medium
    /// when the screen is wider than 1300 or taller than 800 pixels.
    bool NeedOptimize() const;
    /// "Low", "Medium" or "High".
    static const char* Name(GPUPerformance performance);

    void Awake() override { Singleton::Awake(); }
    void OnDestroy() override { Singleton::OnDestroy(); }
};
