#pragma once
// The device tier as a plain value, for the records that read it without the class that finds it.

/// The device tier.
enum class GPUPerformance { Low = 0, Medium = 1, High = 2 };
