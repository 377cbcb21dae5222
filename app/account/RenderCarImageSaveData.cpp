/*
 * Keeps rendered car pictures in one file and finds them by car id with a linear search.
 */
#include "app/account/RenderCarImageSaveData.h"

#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"

namespace Vexor::Drivora2 {

RenderCarImageSaveData RenderCarImageSaveData::Load() {
    return SaveFile::LoadOrCreate<RenderCarImageSaveData>("CARS_IMAGE_RENDER_FILE", UserDataPathConfig::CARS_IMAGE_RENDER_FILE);
}

void RenderCarImageSaveData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::CARS_IMAGE_RENDER_FILE); }

// The pointer refers into List_CarImageDatas, so changing the list or reloading the record can
// invalidate it. An entry without pixels gives a pointer to an empty vector, not nullptr.
const std::vector<std::uint8_t>* RenderCarImageSaveData::GetCarImageData(std::int64_t carID) const {
    for (const CarRenderImageItem& item : List_CarImageDatas)
        if (item.carID == carID) return &item.iconCarData;
    return nullptr;
}

}  // namespace Vexor::Drivora2
