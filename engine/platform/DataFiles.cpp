#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

// Saves and folder syncs whose syncs run in the background (only on the real file system). A
// save lands (closed, renamed, told) once its sync has answered; until then its file reads as
// before, so anything that touches the file waits for it first.
struct SyncingSave {
    StagedSave save;
    std::uint64_t token = 0;
    int error = -1;  // -1 until answered
};
struct FolderSync {
    std::uint64_t token = 0;
    int fd = -1;
};
// Folders holding renames not yet synced. A frame's saves share one sync per folder.
struct PendingFolders {
    std::vector<fs::path> folders;
    void Add(const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
};

std::vector<bool> FinishSynced(std::vector<StagedSave>& saves, const std::vector<int>& syncErrors, DataFileBackend& files);

struct BackgroundSaves {
    std::vector<SyncingSave> saves;  // in the order their syncs were started
    std::vector<FolderSync> folders;
    PendingFolders pending;
    std::uint64_t nextToken = 1;

    // The kernel ring is set up first, so that it is still there when this is destroyed.
    BackgroundSaves() { BackgroundSync::Available(); }
    // At exit, what is still syncing lands and the folders are synced; nobody is told any more,
    // and the installed backend may already be gone: the real file system does it.
    ~BackgroundSaves() {
        for (SyncingSave& save : saves) save.save.done = nullptr;
        Land(true);
        DataFileBackend real;
        SyncFolders(true, real);
    }

    bool Holds(const fs::path& path) const {
        return std::any_of(saves.begin(), saves.end(), [&](const SyncingSave& s) { return s.save.path == path; });
    }

    // Hands a written save's sync to the kernel; false when it must be synced here.
    bool Start(StagedSave& save) {
        const std::uint64_t token = nextToken++;
        if (!BackgroundSync::Start(save.fd, token, true)) return false;
        saves.push_back({std::move(save), token, -1});
        return true;
    }

    // Takes the answers in; with `wait`, after every started sync has answered. The answered
    // saves land in the order they were started.
    void Land(bool wait) {
        if (saves.empty() && folders.empty()) return;
        for (const auto& [token, error] : BackgroundSync::Collect(wait)) {
            const auto save = std::find_if(saves.begin(), saves.end(), [&](const SyncingSave& s) { return s.token == token; });
            if (save != saves.end()) {
                save->error = error;
                continue;
            }
            const auto folder = std::find_if(folders.begin(), folders.end(), [&](const FolderSync& f) { return f.token == token; });
            if (folder != folders.end()) {
                ::close(folder->fd);
                folders.erase(folder);
            }
        }
        std::vector<StagedSave> landed;
        std::vector<int> errors;
        std::erase_if(saves, [&](SyncingSave& s) {
            if (s.error == -1) return false;
            errors.push_back(s.error);
            landed.push_back(std::move(s.save));
            return true;
        });
        if (landed.empty()) return;
        DataFileBackend real;
        const std::vector<bool> saved = FinishSynced(landed, errors, real);
        // A save told of its result may save or land again: what it sees is already consistent.
        for (std::size_t i = 0; i < landed.size(); ++i)
            if (landed[i].done) landed[i].done(saved[i]);
    }

    // Syncs the folders of the landed renames: in the background where it can, else here; with
    // `wait`, every folder sync has finished on return.
    void SyncFolders(bool wait, DataFileBackend& files) {
        for (const fs::path& folder : std::exchange(pending.folders, {})) {
            const int fd = &files == &RealFiles() ? ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            const std::uint64_t token = nextToken++;
            if (fd >= 0 && BackgroundSync::Start(fd, token, false)) {
                folders.push_back({token, fd});
                continue;
            }
            if (fd >= 0) ::close(fd);
            files.SyncFolder(folder);
        }
        if (wait) Land(true);
    }
};

BackgroundSaves& Background() {
    static BackgroundSaves background;
    return background;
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

// Closes and renames each synced save (syncErrors: its sync's result); a save whose sync, close
// or rename failed keeps its old file. The results in the saves' order.
std::vector<bool> FinishSynced(std::vector<StagedSave>& saves, const std::vector<int>& syncErrors, DataFileBackend& files) {
    std::vector<bool> saved;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const StagedSave& save = saves[i];
        std::string failure;
        if (syncErrors[i] != 0) failure = std::string("sync failed: ") + std::strerror(syncErrors[i]);
        if (::close(save.fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
        if (failure.empty() && !files.Rename(save.temp, save.path)) failure = "rename failed: " + ErrnoText();
        if (failure.empty())
            Background().pending.Add(save.path.parent_path());
        else
            SaveFailed(save.path, save.temp, failure);
        saved.push_back(failure.empty());
    }
    return saved;
}

// Syncs the written saves together, then closes and renames each. The results in the saves' order.
std::vector<bool> SyncAndFinish(std::vector<StagedSave>& saves) {
    std::vector<int> fds;
    for (const StagedSave& save : saves) fds.push_back(save.fd);
    return FinishSynced(saves, Files().SyncData(fds), Files());
}

// Finishes the open batches' saves: on the real file system their syncs go to the background
// (each is told when it lands), elsewhere they are synced here and told at once.
void CommitBatch() {
    std::vector<StagedSave> saves = std::exchange(Batches().staged, {});
    if (saves.empty()) return;
    if (&Files() == &RealFiles() && BackgroundSync::Available()) {
        std::vector<StagedSave> syncHere;
        for (StagedSave& save : saves)
            if (!Background().Start(save)) syncHere.push_back(std::move(save));
        saves = std::move(syncHere);
    }
    const std::vector<bool> saved = SyncAndFinish(saves);
    for (std::size_t i = 0; i < saves.size(); ++i)
        if (saves[i].done) saves[i].done(saved[i]);
}

// Before `path` is read, its syncing save lands.
void SettleSyncing(const fs::path& path) {
    if (Background().Holds(path)) Background().Land(true);
}

// Before anything else writes or removes `path`, its staged or syncing save lands.
void Settle(const fs::path& path) {
    for (const StagedSave& save : Batches().staged)
        if (save.path == path) {
            CommitBatch();
            break;
        }
    SettleSyncing(path);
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
    if (path) SettleSyncing(*path);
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
    Background().Land(true);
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
    Settle(*path);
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
    Settle(path);
    std::vector<StagedSave> saves(1);
    saves[0].path = path;
    return WriteTemp(saves[0], bytes) && SyncAndFinish(saves)[0];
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
    Settle(*path);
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

void DataFiles::SyncPendingFolders() {
    Background().Land(false);
    Background().SyncFolders(false, Files());
}

void DataFiles::FinishSaves() {
    Background().Land(true);
    Background().SyncFolders(true, Files());
}

std::optional<std::string> DataFiles::ReadFile(const fs::path& path) {
    SettleSyncing(path);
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
