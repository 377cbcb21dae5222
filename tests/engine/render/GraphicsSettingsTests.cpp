/*
 * Checks that the render settings start at their defaults, hold what is set within their ranges
 * and return to the defaults on Reset. They are static and shared, so the test ends with a Reset.
 */
#include <gtest/gtest.h>

#include "engine/render/GraphicsSettings.h"

using Engine::GraphicsSettings;

TEST(GraphicsSettings, ValuesStayInTheirRangesAndResetRestoresTheDefaults) {
    EXPECT_EQ(GraphicsSettings::RenderScale(), 1.0f);
    EXPECT_TRUE(GraphicsSettings::Hdr());
    EXPECT_EQ(GraphicsSettings::VSyncCount(), 0);
    GraphicsSettings::SetRenderScale(0.85f);
    GraphicsSettings::SetHdr(false);
    GraphicsSettings::SetVSyncCount(1);
    EXPECT_EQ(GraphicsSettings::RenderScale(), 0.85f);
    EXPECT_FALSE(GraphicsSettings::Hdr());
    EXPECT_EQ(GraphicsSettings::VSyncCount(), 1);
    // Values out of range are clamped, not refused: 0 becomes 0.1 and 9 becomes 4.
    GraphicsSettings::SetRenderScale(0.0f);
    GraphicsSettings::SetVSyncCount(9);
    EXPECT_EQ(GraphicsSettings::RenderScale(), 0.1f);
    EXPECT_EQ(GraphicsSettings::VSyncCount(), 4);
    GraphicsSettings::Reset();
    EXPECT_EQ(GraphicsSettings::RenderScale(), 1.0f);
    EXPECT_TRUE(GraphicsSettings::Hdr());
}
