/*
 * Turns a recorded run into JSON text and back, packs text with gzip, switches a material between
 * opaque and see-through drawing, and works out ghost race points and frame times. A run can be
 * packed by passing toJson's text to Zip and read back with Unzip followed by DeserializeObject; a
 * stream that does not unpack throws GzipError before any JSON is parsed. The functions keep no
 * state between calls.
 */
#include "multiplayer/GameRecords.h"

#include <array>
#include <cmath>

#include "app/common/JsonWrapper.h"
#include "engine/platform/Gzip.h"

namespace Vexor::Drivora2 {

using Vexor::Utilities::JsonWrapper;

std::string M_GameRecord::toJson() const { return JsonWrapper::SerializeObject(*this); }
M_GameRecord M_GameRecord::DeserializeObject(std::string_view text) { return JsonWrapper::DeserializeObject<M_GameRecord>(text); }

std::vector<std::uint8_t> ExtensionRecordReplay::Zip(std::string_view text) {
    const std::string stream = Engine::Gzip::Compress(text);
    return {stream.begin(), stream.end()};
}

std::string ExtensionRecordReplay::Unzip(const std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    Engine::GzipResult result =
        Engine::Gzip::Decompress(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), maxBytes);
    if (!result.Ok()) throw GzipError(result.error);
    return std::move(result.bytes);
}

void ExtensionRecordReplay::CopyTo(std::istream& src, std::ostream& dest) {
    std::array<char, 4096> chunk;
    while (src) {
        src.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = src.gcount();
        // A read that meets the end fails the stream but still reports its bytes in gcount, so the
        // last short chunk is written before the loop ends: 5000 bytes go out as 4096 and then
        // 904.
        if (got <= 0) break;
        dest.write(chunk.data(), got);
    }
}

void ExtensionRecordReplay::ChangeMaterialTransparency(Engine::Material& material, bool transparent, float alpha) {
    material.SetFloat("_Surface", transparent ? 1.0f : 0.0f);
    // "_Surface" has to be set first, because this call derives the blend state from it.
    SetupMaterialBlendMode(material);
    // A material without its own colour draws white.
    Engine::Color color = material.HasProperty("_BaseColor") ? material.GetColor("_BaseColor") : Engine::Color(1.0f, 1.0f, 1.0f);
    color.a = alpha;
    material.SetColor("_BaseColor", color);
}

void ExtensionRecordReplay::SetupMaterialBlendMode(Engine::Material& material) {
    // Blend factors: One 1, Zero 0, SrcAlpha 5, OneMinusSrcAlpha 10.
    const bool transparent = material.GetFloat("_Surface") == 1.0f;
    material.SetFloat("_SrcBlend", transparent ? 5.0f : 1.0f);
    material.SetFloat("_DstBlend", transparent ? 10.0f : 0.0f);
    material.SetFloat("_ZWrite", transparent ? 0.0f : 1.0f);
    material.renderQueue = transparent ? kTransparentQueue : -1;
    material.castShadows = !transparent;
}

std::int32_t ShadowRaceScore(int order, int playerCount) {
    if (playerCount <= 0) return 0;
    if (playerCount == 1) return 2;
    if (order <= 0) return -2;
    // Points of places 1 to 4 by car count 2 to 5 and more; later places score -2.
    static constexpr std::int32_t kTable[4][4] = {{2, -2, -2, -2}, {3, 2, -2, -2}, {3, 2, 1, -2}, {3, 2, 1, -1}};
    if (order > 4) return -2;
    // Car counts 2 to 5 give rows 0 to 3, and larger fields share row 3. Place 3 of 4 cars reads
    // row 2, column 2: 1 point.
    const int row = (playerCount >= 5 ? 5 : playerCount) - 2;
    return kTable[row][order - 1];
}

std::int32_t FrameToTime(std::int32_t frame) { return frame / 30; }

// Rounds down below zero too, unlike the integer division in FrameToTime: -0.01 s is frame -1,
// while frame -1 is second 0.
std::int32_t TimeToFrame(float time) { return static_cast<std::int32_t>(std::floor(time * 30.0f)); }

}  // namespace Vexor::Drivora2
