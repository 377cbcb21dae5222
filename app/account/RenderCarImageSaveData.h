#pragma once
// The car thumbnails rendered on this device.
#include <cstdint>
#include <vector>

#include "app/common/ISaveDatable.h"

namespace Vexor::Drivora2 {

/// One car's picture: {"carID", "iconCarData"} (raw RGBA32 pixels, saved as Base64).
struct CarRenderImageItem {
    std::int64_t carID = 0;
    std::vector<std::uint8_t> iconCarData;

    static void Fields(auto& self, auto&& field) {
        field("carID", self.carID);
        field("iconCarData", self.iconCarData);
    }
};

/// "/carrenderimagedatas.json": {"List_CarImageDatas"}, at most one picture per car.
class RenderCarImageSaveData : public OtherModules::Common::ISaveDatable {
public:
    std::vector<CarRenderImageItem> List_CarImageDatas;

    /// The record of the file, else a new record given Create().
    static RenderCarImageSaveData Load();
    /// Writes the file (always).
    void Save() override;
    /// Nothing.
    void Init() override {}
    /// No picture.
    void Create() override { List_CarImageDatas.clear(); }
    /// The stored pixels of the car's first picture, or nullptr.
    const std::vector<std::uint8_t>* GetCarImageData(std::int64_t carID) const;

    static void Fields(auto& self, auto&& field) { field("List_CarImageDatas", self.List_CarImageDatas); }
};

}  // namespace Vexor::Drivora2
