#pragma once
// The names of the save files, each taken after the private data folder's path.

namespace Vexor::Drivora2 {

/// File names of the two save sets; the leading "/" is part of each name.
struct UserDataPathConfig {
    static constexpr const char* APP_SAVE_VERSION_FILE = "/saveversion.json";
    static constexpr const char* ITEM_INVENTORY_FILE = "/iteminventory.json";
    static constexpr const char* USER_PROFILE_FILE = "/userprofile.json";
    static constexpr const char* CARS_FILE = "/carsdatas.json";
    static constexpr const char* CHARACTER_FILE = "/characterdatas.json";
    static constexpr const char* SETTINGS_FILE = "/settings.json";
    static constexpr const char* USER_DATAS_FILE = "/userdatas.json";
    static constexpr const char* CARS_IMAGE_RENDER_FILE = "/carrenderimagedatas.json";
    static constexpr const char* LOGIN_DATA_FILE = "/logindatas.json";
    static constexpr const char* LOCAL_APP_SAVE_VERSION_FILE = "/localsaveversion.json";
    static constexpr const char* LOCAL_APP_DATA_FILE = "/localappdata.json";
    static constexpr const char* USER_TRACKING_FILE = "/tracking.json";
};

}  // namespace Vexor::Drivora2
