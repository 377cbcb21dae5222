#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

DataFileBackend& RealFiles() {
    static DataFileBackend backend;
    return backend;
}
DataFileBackend* installed = nullptr;
DataFileBackend& Files() { return installed ? *installed : RealFiles(); }

// Folders holding renames not yet synced. A frame's saves share one sync per folder; what is
// left when the process ends is synced then.
struct PendingFolders {
    std::vector<fs::path> folders;
    void Add(const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    void SyncAll(DataFileBackend& files) {
        for (const fs::path& folder : std::exchange(folders, {})) files.SyncFolder(folder);
    }
    // At exit the installed backend may already be gone: the real file system does it.
    ~PendingFolders() {
        DataFileBackend real;
        SyncAll(real);
    }
};

PendingFolders& Pending() {
    static PendingFolders pending;
    return pending;
}

}  // namespace

int DataFileBackend::Create(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); }

bool DataFileBackend::Write(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool DataFileBackend::Rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

void DataFileBackend::SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

DataFileBackend* DataFiles::SetBackend(DataFileBackend* backend) { return std::exchange(installed, backend); }

std::optional<fs::path> DataFiles::Resolve(std::string_view name) {
    std::string_view relative = name;
    if (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    const fs::path path{std::string(relative)};
    bool refused = relative.empty() || path.is_absolute() || relative.find('\0') != std::string_view::npos || path.filename().empty() ||
                   path.filename() == ".";
    for (const fs::path& part : path)
        if (part == "..") refused = true;
    if (refused) {
        Log::Error("Refused data file name \"{0}\": it must name a file inside the data folder", name);
        return std::nullopt;
    }
    return Application::PersistentDataPath() / path;
}

bool DataFiles::Exists(std::string_view name) {
    const auto path = Resolve(name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

std::optional<std::string> DataFiles::ReadText(std::string_view name) {
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    return ReadFile(*path);
}

bool DataFiles::WriteText(std::string_view name, std::string_view text) {
    const auto path = Resolve(name);
    return path && WriteFileAtomic(*path, text);
}

std::vector<std::string> DataFiles::ListFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Application::PersistentDataPath(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    if (ec) Log::Error("Could not list the data folder: {0}", ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool DataFiles::Delete(std::string_view name) {
    const auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(*path, ec);
    if (!fs::exists(status)) return false;
    if (fs::is_directory(status)) {
        Log::Error("Could not delete data file {0}: it is a folder", name);
        return false;
    }
    if (!fs::remove(*path, ec)) {
        Log::Error("Could not delete data file {0}: {1}", name, ec.message());
        return false;
    }
    return true;
}

int DataFiles::DeleteAllTopLevelFiles() {
    int removed = 0;
    for (const std::string& name : ListFiles())
        if (Delete(name)) ++removed;
    return removed;
}

bool DataFiles::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    fs::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

    DataFileBackend& files = Files();
    const int fd = files.Create(temp);
    if (fd < 0) {
        Log::Error("Could not save {0}: cannot create {1}: {2}", path.string(), temp.string(), ErrnoText());
        return false;
    }
    std::string failure;
    if (!files.Write(fd, bytes))
        failure = "write failed";
    else if (::fdatasync(fd) != 0)
        failure = "sync failed: " + ErrnoText();
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
    if (failure.empty() && !files.Rename(temp, path)) failure = "rename failed: " + ErrnoText();
    if (!failure.empty()) {
        Log::Error("Could not save {0}: {1}; the previous file is kept", path.string(), failure);
        fs::remove(temp, ec);
        return false;
    }
    Pending().Add(path.parent_path());
    return true;
}

void DataFiles::SyncPendingFolders() { Pending().SyncAll(Files()); }

std::optional<std::string> DataFiles::ReadFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("Could not read {0}: {1}", path.string(), ErrnoText());
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Error("Could not read {0}: {1}", path.string(), ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

}  // namespace Engine
