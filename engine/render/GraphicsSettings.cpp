/*
 * Keeps one set of render settings for the whole process in a file-local struct, with the numeric
 * setters clamping into range.
 */
#include "engine/render/GraphicsSettings.h"

#include <algorithm>

namespace Engine {
namespace {
struct RenderState {
    float renderScale = 1.0f;
    bool hdr = true;
    int vSyncCount = 0;
};
RenderState state;
}  // namespace

float GraphicsSettings::RenderScale() { return state.renderScale; }
void GraphicsSettings::SetRenderScale(float scale) { state.renderScale = std::clamp(scale, 0.1f, 2.0f); }
bool GraphicsSettings::Hdr() { return state.hdr; }
void GraphicsSettings::SetHdr(bool on) { state.hdr = on; }
int GraphicsSettings::VSyncCount() { return state.vSyncCount; }
void GraphicsSettings::SetVSyncCount(int count) { state.vSyncCount = std::clamp(count, 0, 4); }
// Assigning a fresh struct keeps the defaults in one place, the member initialisers above.
void GraphicsSettings::Reset() { state = RenderState{}; }

}  // namespace Engine
