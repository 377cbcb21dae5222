#pragma once
// A recorded run of a race (one entry per physics step), its JSON form and its gzip form, and
// the ranking points of a ghost race.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "multiplayer/RoomRecords.h"

namespace Vexor::Drivora2 {

/// One physics step of a recorded car.
struct M_PlayerRecord {
    float Accel = 0.0f;                                 // throttle input
    float Steer = 0.0f;                                 // steering input
    Engine::Vector3 Position;                           // world position, m
    Engine::Quaternion Rotate{0.0f, 0.0f, 0.0f, 1.0f};  // world rotation
    bool useNitro = false;                              // nitro fired in this step
    bool useDrift = false;                              // drift input held

    static void Fields(auto& self, auto&& field) {
        field("Accel", self.Accel);
        field("Steer", self.Steer);
        field("Position", self.Position);
        field("Rotate", self.Rotate);
        field("useNitro", self.useNitro);
        field("useDrift", self.useDrift);
    }
};

/// The steps of a recorded run by step number (0 = the first step after recording started);
/// a step may be missing.
struct M_GameRecordFrame {
    std::map<std::int32_t, M_PlayerRecord> dic;

    static void Fields(auto& self, auto&& field) { field("dic", self.dic); }
};

/// A recorded run of one player on one race.
struct M_GameRecord {
    std::int32_t chapterIndex = 0;
    std::int32_t trackIndex = 0;  // race within the chapter
    DataGameNetwork dataPlayer;   // the recorded player
    M_GameRecordFrame frameData;

    /// The JSON text, fields in declaration order and step numbers in decimal.
    std::string toJson() const;
    /// The record read from its JSON text; JsonFileError or JsonFieldError when it is not one.
    static M_GameRecord DeserializeObject(std::string_view text);

    static void Fields(auto& self, auto&& field) {
        field("chapterIndex", self.chapterIndex);
        field("trackIndex", self.trackIndex);
        field("dataPlayer", self.dataPlayer);
        field("frameData", self.frameData);
    }
};

/// A gzip stream that could not be unpacked; the text is the decompressor's reason.
class GzipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The gzip form of recorded runs and other saved texts.
struct ExtensionRecordReplay {
    /// Largest unpacked text Unzip accepts by default (bytes): 32 MiB.
    static constexpr std::size_t kMaxInflated = std::size_t{32} << 20;

    /// The gzip stream of the text's UTF-8 bytes.
    static std::vector<std::uint8_t> Zip(std::string_view text);
    /// The UTF-8 text of a gzip stream; GzipError with the decompressor's reason when the bytes
    /// are not a whole gzip stream or unpack to more than `maxBytes`.
    static std::string Unzip(const std::vector<std::uint8_t>& bytes, std::size_t maxBytes = kMaxInflated);
    /// Copies `src` into `dest` in chunks of 4096 bytes until `src` is exhausted.
    static void CopyTo(std::istream& src, std::ostream& dest);

    /// Render queue of see-through materials.
    static constexpr int kTransparentQueue = 3000;
    /// Switches a material between opaque and see-through drawing and sets its colour's alpha.
    static void ChangeMaterialTransparency(Engine::Material& material, bool transparent, float alpha);
    /// Sets blending, depth writing, render queue and shadow casting from the material's "_Surface"
    /// (1 see-through, else opaque).
    static void SetupMaterialBlendMode(Engine::Material& material);
};

/// The ranking points of place `order` (1-based) in a ghost race of `playerCount` cars.
std::int32_t ShadowRaceScore(int order, int playerCount);
/// The time (whole s) of a frame at 30 frames per second.
std::int32_t FrameToTime(std::int32_t frame);
/// The frame at 30 frames per second of a time (s), rounded down.
std::int32_t TimeToFrame(float time);

}  // namespace Vexor::Drivora2
