/*
 * Locates save files in the data folder and moves one that did not read into a sub-folder, so its
 * content is kept. SetAside resolves the name, stamps it with the UTC time, renames the file and
 * then prunes older copies. A failed move is logged, not thrown, so Load can still answer that
 * there is no record.
 */
#include "app/common/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

namespace fs = std::filesystem;

namespace {

/// "20250115-093000-250": sorts in time order.
std::string Stamp(const Engine::DateTime& utc) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", utc.Year(), utc.Month(), utc.Day(), utc.Hour(), utc.Minute(),
                  utc.Second(), utc.Millisecond());
    return text;
}

/// Removes the oldest kept copies of `file` beyond `keep`.
void Prune(const fs::path& folder, const std::string& file, int keep) {
    std::vector<fs::path> copies;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(file + ".")) copies.push_back(it->path());
    std::sort(copies.begin(), copies.end());
    // With 5 copies and a keep of 3, indexes 0 and 1 are removed. Adding keep to i, instead of
    // subtracting it from the size, avoids unsigned wrap-around when fewer copies exist.
    for (std::size_t i = 0; i + keep < copies.size(); ++i) fs::remove(copies[i], ec);
}

}  // namespace

std::string SaveFile::Path(std::string_view name) {
    const std::optional<fs::path> path = Engine::DataFiles::Resolve(name);
    return path ? path->string() : std::string();
}

void SaveFile::SetAside(std::string_view name, std::string_view reason) {
    const std::optional<fs::path> path = Engine::DataFiles::Resolve(name);
    if (!path) return;
    const std::string file = path->filename().string();
    const fs::path folder = path->parent_path() / kCorruptFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string stamped = file + "." + Stamp(Engine::DateTime::UtcNow());
    std::string kept = stamped;
    // A second copy in the same millisecond gets ".1", then ".2", because a rename can replace an
    // existing file. This call overwrites ec, so a folder that could not be made is noticed when
    // the rename fails.
    for (int n = 1; fs::exists(folder / kept, ec); ++n) kept = stamped + "." + std::to_string(n);
    if (!ec) fs::rename(*path, folder / kept, ec);
    if (ec) {
        Engine::Log::Error("Could not read {0} ({1}); the default record is used, and the file could not be kept aside ({2})",
                           path->string(), reason, ec.message());
        return;
    }
    Prune(folder, file, kKeptCopies);
    Engine::Log::Error("Could not read {0} ({1}); it is kept as {2}/{3} and the default record is used", path->string(), reason,
                       kCorruptFolder, kept);
}

}  // namespace Vexor::Drivora2
