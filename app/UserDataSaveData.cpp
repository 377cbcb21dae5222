/*
 * Reads and writes the misc account file as a set of sections plus the leftover keys. Initialize
 * builds a section for each ordered key that has a maker; Load hands each section its value and
 * takes that key out of the leftovers, and Save merges both again. A maker has to be registered
 * before the record is made, since an existing record gains no sections. Init is a separate step
 * for the caller, as neither Load nor Create runs it.
 */
#include "app/UserDataSaveData.h"

#include <filesystem>
#include <map>
#include <optional>

#include "app/AdsLobbyData.h"
#include "app/JsonFields.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

// The map is built on first use, so a registration made during static initialisation already finds
// it.
std::map<std::string, UserDataSaveData::SectionMaker>& Makers() {
    static std::map<std::string, UserDataSaveData::SectionMaker> makers = {
        {"AdsLobbyData", [] { return std::make_unique<AdsLobbyData>(); }},
    };
    return makers;
}

}  // namespace

const std::vector<std::string>& UserDataSaveData::SectionOrder() {
    static const std::vector<std::string> order = {"PackSaveData", "AdsLobbyData", "BoxAdsSaveData", "WorldmapModeData", "BoxSaveData"};
    return order;
}

void UserDataSaveData::RegisterSection(const std::string& key, SectionMaker make) { Makers()[key] = std::move(make); }

void UserDataSaveData::Initialize() {
    for (const std::string& key : SectionOrder())
        if (const auto maker = Makers().find(key); maker != Makers().end() && maker->second) sections.push_back({key, maker->second()});
}

UserDataSaveData& UserDataSaveData::Load() {
    // An existing record is disposed first so that Instance() makes a new one, with sections from
    // the makers registered by now.
    if (Initialized()) Instance().Dispose();
    UserDataSaveData& record = Instance();
    const std::optional<std::string> text = Engine::DataFiles::ReadText(USER_DATA_FILE);
    if (!text) {
        record.Create();
        return record;
    }
    const std::optional<Engine::Json> file = Engine::ParseJson(*text, USER_DATA_FILE);
    if (!file || !file->is_object()) {
        record.SetAside("the file is not a JSON object");
        record.Create();
        return record;
    }
    record.kept = *file;
    record.loaded = true;
    for (Entry& entry : record.sections) {
        // A section whose key is missing stays as its maker built it; CreateNew is not called, and
        // completing it is left to InitData.
        if (!record.kept.contains(entry.key)) continue;
        try {
            entry.section->FromJson(record.kept[entry.key]);
        } catch (const JsonFieldError& e) {
            record.SetAside("\"" + entry.key + "\" does not read (" + e.what() + ")");
            // FromJson may have thrown partway, so the section is built anew instead of being
            // reused; the other sections keep what they read.
            entry.section = Makers()[entry.key]();
            entry.section->CreateNew();
        }
        // Erased after a failed read as well, so that kept holds only keys without a section.
        record.kept.erase(entry.key);
    }
    return record;
}

void UserDataSaveData::Create() {
    loaded = true;
    for (Entry& entry : sections) entry.section->CreateNew();
}

void UserDataSaveData::Init() {
    for (Entry& entry : sections) entry.section->InitData();
}

bool UserDataSaveData::Save() {
    if (!loaded) {
        Engine::Log::Error("[UserData] {0} is not written: the record was never loaded", USER_DATA_FILE);
        return false;
    }
    Engine::Json file = kept;
    for (const Entry& entry : sections) file[entry.key] = entry.section->ToJson();
    if (Engine::DataFiles::WriteText(USER_DATA_FILE, Engine::DumpJson(file))) return true;
    Engine::Log::Error("[UserData] {0} could not be written", USER_DATA_FILE);
    return false;
}

void UserDataSaveData::SetAside(const std::string& reason) const {
    const std::optional<std::filesystem::path> path = Engine::DataFiles::Resolve(USER_DATA_FILE);
    std::error_code ec;
    // The error_code overload reports a failed copy in the log line below instead of throwing, and
    // an earlier .corrupt copy is overwritten.
    if (path) std::filesystem::copy_file(*path, path->string() + ".corrupt", std::filesystem::copy_options::overwrite_existing, ec);
    Engine::Log::Error("[UserData] {0}: {1}; a copy is set aside as {0}.corrupt{2}", USER_DATA_FILE, reason,
                       ec ? " (failed: " + ec.message() + ")" : std::string());
}

}  // namespace Vexor::Drivora2
