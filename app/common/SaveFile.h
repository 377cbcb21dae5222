#pragma once
// Reading and writing one save file of the private data folder, with the recovery the save
// sets rely on: a file that does not read is kept aside and never stops a start or a sign-in.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/JsonWrapper.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

/// One save file, named as the data folder's path takes it ("/settings.json").
class SaveFile {
public:
    /// The sub-folder that keeps files that did not read.
    static constexpr const char* kCorruptFolder = "corrupt";
    /// How many kept copies of one file the sub-folder holds.
    static constexpr int kKeptCopies = 3;

    /// The full path of the file ("" when the name is refused).
    static std::string Path(std::string_view name);
    /// Writes the load line ("SETTINGS_FILE: " and the full path), then reads the record: none
    /// when there is no file, or when the file cannot be read or parsed; that failure is logged as
    /// one error naming the file, which is moved aside (SetAside) so that the caller's default
    /// record replaces it at the next save.
    template <typename T>
    static std::optional<T> Load(std::string_view constantName, std::string_view name) {
        const std::string path = Path(name);
        Engine::Log::Info("{0}: {1}", constantName, path);
        if (path.empty() || !Engine::DataFiles::Exists(name)) return std::nullopt;
        try {
            return Vexor::Utilities::JsonWrapper::LoadJson<T>(path);
        } catch (const std::exception& e) {
            SetAside(name, e.what());
            return std::nullopt;
        }
    }
    /// Load's record, else a new record given Create().
    template <typename T>
    static T LoadOrCreate(std::string_view constantName, std::string_view name) {
        if (std::optional<T> read = Load<T>(constantName, name)) return std::move(*read);
        T created;
        created.Create();
        return created;
    }
    /// Replaces the file with the record's text; false when the write failed (logged; the old
    /// file then stays whole).
    template <typename T>
    static bool Save(const T& record, std::string_view name) {
        return Engine::DataFiles::WriteText(name, Vexor::Utilities::JsonWrapper::SerializeObject(record));
    }
    /// Save inside an open save batch (Engine::DataFiles::SaveBatch): the write joins the batch
    /// and `saved` learns its result when the batch ends; outside a batch, before this returns.
    template <typename T>
    static void SaveInBatch(const T& record, std::string_view name, Engine::DataFiles::SaveDone saved = {}) {
        Engine::DataFiles::WriteTextInBatch(name, Vexor::Utilities::JsonWrapper::SerializeObject(record), std::move(saved));
    }
    /// Logs the error and moves the file into the sub-folder under its name and the UTC time
    /// ("corrupt/settings.json.20250115-093000-250"), keeping the newest kKeptCopies copies.
    static void SetAside(std::string_view name, std::string_view reason);
};

}  // namespace Vexor::Drivora2
