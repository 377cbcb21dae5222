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
#include "engine/platform/DataSync.h"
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

// A save whose temporary file is written and still open, waiting for its sync and rename.
struct StagedSave {
    fs::path path;
    fs::path temp;
    int fd = -1;
    DataFiles::SaveDone done;
};

// The saves of the open batches, finished when the outermost one ends; a batch that reaches
// kMaxStaged open files is finished early.
constexpr std::size_t kMaxStaged = 64;
struct OpenBatches {
    int depth = 0;
    std::vector<StagedSave> staged;
};

OpenBatches& Batches() {
    static OpenBatches batches;
    return batches;
}

void SaveFailed(const fs::path& path, const fs::path& temp, const std::string& failure) {
    Log::Error("Could not save {0}: {1}; the previous file is kept", path.string(), failure);
    std::error_code ec;
    fs::remove(temp, ec);
}

// Writes `bytes` to the save's temporary file and leaves it open in save.fd; false (logged, the
// temporary file removed) when it failed.
bool WriteTemp(StagedSave& save, std::string_view bytes) {
    save.temp = save.path;
    save.temp += ".tmp";
    std::error_code ec;
    if (save.path.has_parent_path()) fs::create_directories(save.path.parent_path(), ec);
    DataFileBackend& files = Files();
    save.fd = files.Create(save.temp);
    if (save.fd < 0) {
        Log::Error("Could not save {0}: cannot create {1}: {2}", save.path.string(), save.temp.string(), ErrnoText());
        return false;
    }
    if (files.Write(save.fd, bytes)) return true;
    ::close(save.fd);
    save.fd = -1;
    SaveFailed(save.path, save.temp, "write failed");
    return false;
}

// Syncs the written saves together, then closes and renames each; a save whose sync, close or
// rename failed keeps its old file. The results in the saves' order.
std::vector<bool> FinishSaves(std::vector<StagedSave>& saves) {
    std::vector<int> fds;
    for (const StagedSave& save : saves) fds.push_back(save.fd);
    const std::vector<int> syncErrors = Files().SyncData(fds);
    std::vector<bool> saved;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const StagedSave& save = saves[i];
        std::string failure;
        if (syncErrors[i] != 0) failure = std::string("sync failed: ") + std::strerror(syncErrors[i]);
        if (::close(save.fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
        if (failure.empty() && !Files().Rename(save.temp, save.path)) failure = "rename failed: " + ErrnoText();
        if (failure.empty())
            Pending().Add(save.path.parent_path());
        else
            SaveFailed(save.path, save.temp, failure);
        saved.push_back(failure.empty());
    }
    return saved;
}

// Finishes the open batches' saves and tells each its result.
void CommitBatch() {
    std::vector<StagedSave> saves = std::exchange(Batches().staged, {});
    if (saves.empty()) return;
    const std::vector<bool> saved = FinishSaves(saves);
    for (std::size_t i = 0; i < saves.size(); ++i)
        if (saves[i].done) saves[i].done(saved[i]);
}

// A staged save of `path` must land before anything else touches that file.
void CommitIfStaged(const fs::path& path) {
    for (const StagedSave& save : Batches().staged)
        if (save.path == path) return CommitBatch();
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

std::vector<int> DataFileBackend::SyncData(const std::vector<int>& fds) { return SyncFileData(fds); }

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
    CommitIfStaged(*path);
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
    CommitIfStaged(path);
    std::vector<StagedSave> saves(1);
    saves[0].path = path;
    return WriteTemp(saves[0], bytes) && FinishSaves(saves)[0];
}

void DataFiles::WriteTextInBatch(std::string_view name, std::string_view text, SaveDone done) {
    if (Batches().depth == 0) {
        const bool saved = WriteText(name, text);
        if (done) done(saved);
        return;
    }
    const auto path = Resolve(name);
    if (!path) {
        if (done) done(false);
        return;
    }
    CommitIfStaged(*path);
    if (Batches().staged.size() >= kMaxStaged) CommitBatch();
    StagedSave save{*path, {}, -1, std::move(done)};
    if (WriteTemp(save, text))
        Batches().staged.push_back(std::move(save));
    else if (save.done)
        save.done(false);
}

DataFiles::SaveBatch::SaveBatch() { ++Batches().depth; }

DataFiles::SaveBatch::~SaveBatch() {
    if (--Batches().depth == 0) CommitBatch();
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
