#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/DataSync.h"
#include "engine/platform/Log.h"
#include "engine/platform/PendingFolders.h"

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

// A save the kernel does whole: the names and bytes it reads, kept in one place until it answers.
struct KernelSave {
    std::string temp;
    std::string path;
    std::string bytes;
};

// A save waiting for its sync and rename: its temporary file written and still open, or (with
// `kernel`) not touched yet, all of it left to the kernel.
struct StagedSave {
    fs::path path;
    fs::path temp;
    int fd = -1;
    DataFiles::SaveDone done;
    std::unique_ptr<KernelSave> kernel;
    std::uint64_t batch = 0;  // the batch it was handed over with; 0 outside one
};

// Folders this run made or found, whose saves skip making them again. A save that finds its
// folder gone makes it again and retries.
std::vector<fs::path>& KnownFolders() {
    static std::vector<fs::path> folders;
    return folders;
}
bool IsKnownFolder(const fs::path& folder) {
    const std::vector<fs::path>& known = KnownFolders();
    return std::find(known.begin(), known.end(), folder) != known.end();
}
void ForgetFolder(const fs::path& folder) { std::erase(KnownFolders(), folder); }
void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (!ec && !IsKnownFolder(folder)) KnownFolders().push_back(folder);
}

// The saves of the open batches, finished when the outermost one ends; a batch that reaches
// kMaxStaged saves (each an open file, or bytes held) is finished early.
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
    BackgroundSync::Step step = BackgroundSync::Step::Sync;  // the one that failed
    bool retried = false;  // started again after it found its folder gone
};
struct FolderSync {
    std::uint64_t token = 0;
    int fd = -1;                        // opened here, or
    std::unique_ptr<std::string> name;  // opened by the kernel
};
bool FinishSynced(const StagedSave& save, int syncError, DataFileBackend& files);
bool SaveNow(StagedSave& save, std::string_view bytes, DataFileBackend& files);
void SaveFailed(const fs::path& path, const fs::path& temp, const std::string& failure);

struct BackgroundSaves {
    std::vector<SyncingSave> saves;  // in the order their syncs were started
    std::vector<FolderSync> folders;
    PendingFolders pending;
    std::uint64_t nextToken = 1;
    std::uint64_t batches = 0;  // batches handed over so far

    // The kernel ring and the known folders are set up first, so that they are still there
    // when this is destroyed.
    BackgroundSaves() {
        BackgroundSync::Available();
        KnownFolders();
    }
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

    // Waits until every save has answered, then lands them; the folder syncs are not waited for.
    void LandAllSaves() {
        const auto running = [&] {
            return std::any_of(saves.begin(), saves.end(), [](const SyncingSave& s) { return s.error == -1; });
        };
        TakeAnswers(false);
        while (running() && BackgroundSync::Outstanding() > 0) {
            BackgroundSync::Wait();
            TakeAnswers(false);
        }
        Land(false);
    }

    // Queues a written save's sync for the kernel; false when it must be synced here.
    bool Start(StagedSave& save) {
        const std::uint64_t token = nextToken++;
        if (!BackgroundSync::Start(save.fd, token, true)) return false;
        saves.push_back({std::move(save), token, -1});
        return true;
    }

    // Queues a whole save for the kernel, its folder made first unless known; false when it
    // must be saved here.
    bool StartWhole(StagedSave& save) {
        const fs::path folder = save.path.parent_path();
        if (!IsKnownFolder(folder)) MakeFolder(folder);
        const std::uint64_t token = HandOver(*save.kernel);
        if (token == 0) return false;
        saves.push_back({std::move(save), token, -1});
        return true;
    }

    // Queues a whole save for the kernel; its token, or 0 when the kernel cannot take it now.
    std::uint64_t HandOver(const KernelSave& kernel) {
        const std::uint64_t token = nextToken++;
        return BackgroundSync::StartSave(kernel.temp.c_str(), kernel.path.c_str(), kernel.bytes, token) ? token : 0;
    }

    // Tells whether a save the kernel answered is in place, with the failures' texts of a save
    // done here. One that never ran, or found its folder gone, is done here instead.
    bool Landed(StagedSave& save, int error, BackgroundSync::Step step) {
        using BackgroundSync::Step;
        if (error == 0) {
            pending.Add(save.path.parent_path(), save.batch);
            return true;
        }
        DataFileBackend real;
        switch (step) {
            case Step::Open:
                if (error == ENOENT || error == ECANCELED) {
                    ForgetFolder(save.path.parent_path());
                    return SaveNow(save, save.kernel->bytes, real);
                }
                Log::Error("Could not save {0}: cannot create {1}: {2}", save.path.string(), save.temp.string(), std::strerror(error));
                return false;
            case Step::Write: SaveFailed(save.path, save.temp, "write failed"); return false;
            case Step::Sync: SaveFailed(save.path, save.temp, std::string("sync failed: ") + std::strerror(error)); return false;
            case Step::Close: SaveFailed(save.path, save.temp, std::string("close failed: ") + std::strerror(error)); return false;
            case Step::Rename: SaveFailed(save.path, save.temp, std::string("rename failed: ") + std::strerror(error)); return false;
        }
        return false;
    }

    // Takes the answers in; with `wait`, after everything started has answered.
    void TakeAnswers(bool wait) {
        for (const BackgroundSync::Answer& answer : BackgroundSync::Collect(wait)) {
            const auto save = std::find_if(saves.begin(), saves.end(), [&](const SyncingSave& s) { return s.token == answer.token; });
            if (save != saves.end()) {
                if (!Retry(*save, answer)) {
                    save->error = answer.error;
                    save->step = answer.step;
                }
                continue;
            }
            const auto folder = std::find_if(folders.begin(), folders.end(), [&](const FolderSync& f) { return f.token == answer.token; });
            if (folder != folders.end()) {
                if (folder->fd >= 0) ::close(folder->fd);
                folders.erase(folder);
            }
        }
    }

    // A save the kernel did not find the folder of makes the folder and goes back to the kernel,
    // once; true when it is running again.
    bool Retry(SyncingSave& save, const BackgroundSync::Answer& answer) {
        if (!save.save.kernel || save.retried || answer.step != BackgroundSync::Step::Open || answer.error != ENOENT) return false;
        const fs::path folder = save.save.path.parent_path();
        ForgetFolder(folder);
        MakeFolder(folder);
        const std::uint64_t token = HandOver(*save.save.kernel);
        if (token == 0) return false;
        BackgroundSync::Submit();
        save.token = token;
        save.retried = true;
        return true;
    }

    // Takes the answers in; with `wait`, after everything started has answered. The answered
    // saves land in the order they were started.
    void Land(bool wait) {
        if (saves.empty() && folders.empty()) return;
        TakeAnswers(wait);
        while (wait && BackgroundSync::Outstanding() > 0) TakeAnswers(true);
        std::vector<SyncingSave> landed;
        std::erase_if(saves, [&](SyncingSave& s) {
            if (s.error == -1) return false;
            landed.push_back(std::move(s));
            return true;
        });
        if (landed.empty()) return;
        DataFileBackend real;
        std::vector<bool> saved;
        for (SyncingSave& s : landed) saved.push_back(s.save.kernel ? Landed(s.save, s.error, s.step) : FinishSynced(s.save, s.error, real));
        // A save told of its result may save or land again: what it sees is already consistent.
        for (std::size_t i = 0; i < landed.size(); ++i)
            if (landed[i].save.done) landed[i].save.done(saved[i]);
    }

    // Syncs the folders of the landed renames whose batches have landed whole: in the background
    // where it can, else here; with `wait` (called once every save has landed), every folder sync
    // has finished on return.
    void SyncFolders(bool wait, DataFileBackend& files) {
        const auto forEachLanding = [&](auto&& visit) {
            for (const SyncingSave& s : saves) visit(s.save.path.parent_path(), s.save.batch);
        };
        for (const fs::path& folder : pending.TakeReady(forEachLanding)) {
            const bool real = &files == &RealFiles();
            const std::uint64_t token = nextToken++;
            auto name = std::make_unique<std::string>(folder.empty() ? "." : folder.string());
            if (real && BackgroundSync::StartFolderSync(name->c_str(), token)) {
                folders.push_back({token, -1, std::move(name)});
                continue;
            }
            const int fd = real ? ::open(name->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            if (fd >= 0 && BackgroundSync::Start(fd, token, false)) {
                folders.push_back({token, fd, nullptr});
                continue;
            }
            if (fd >= 0) ::close(fd);
            files.SyncFolder(folder);
        }
        BackgroundSync::Submit();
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

fs::path TempOf(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

// Writes `bytes` to the save's temporary file and leaves it open in save.fd; false (logged, the
// temporary file removed) when it failed.
bool WriteTemp(StagedSave& save, std::string_view bytes, DataFileBackend& files) {
    save.temp = TempOf(save.path);
    const fs::path folder = save.path.parent_path();
    const bool known = IsKnownFolder(folder);
    if (!known) MakeFolder(folder);
    save.fd = files.Create(save.temp);
    if (save.fd < 0 && errno == ENOENT && known) {
        ForgetFolder(folder);
        MakeFolder(folder);
        save.fd = files.Create(save.temp);
    }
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

// Closes and renames a synced save (syncError: its sync's result); a save whose sync, close or
// rename failed keeps its old file. True when it is in place.
bool FinishSynced(const StagedSave& save, int syncError, DataFileBackend& files) {
    std::string failure;
    if (syncError != 0) failure = std::string("sync failed: ") + std::strerror(syncError);
    if (::close(save.fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
    if (failure.empty() && !files.Rename(save.temp, save.path)) failure = "rename failed: " + ErrnoText();
    if (failure.empty())
        Background().pending.Add(save.path.parent_path(), save.batch);
    else
        SaveFailed(save.path, save.temp, failure);
    return failure.empty();
}

// Syncs the written saves together, then closes and renames each. The results in the saves' order.
std::vector<bool> SyncAndFinish(std::vector<StagedSave>& saves, DataFileBackend& files) {
    std::vector<int> fds;
    for (const StagedSave& save : saves) fds.push_back(save.fd);
    const std::vector<int> errors = files.SyncData(fds);
    std::vector<bool> saved;
    for (std::size_t i = 0; i < saves.size(); ++i) saved.push_back(FinishSynced(saves[i], errors[i], files));
    return saved;
}

// The whole save here, waiting for it; true when it is in place.
bool SaveNow(StagedSave& save, std::string_view bytes, DataFileBackend& files) {
    std::vector<StagedSave> saves(1);
    saves[0].path = save.path;
    saves[0].batch = save.batch;
    if (!WriteTemp(saves[0], bytes, files)) return false;
    return SyncAndFinish(saves, files)[0];
}

// True when the kernel can do the whole of a save.
bool KernelSaves() { return &Files() == &RealFiles() && BackgroundSync::SavesAvailable(); }

// Finishes the open batches' saves: on the real file system they go to the background, done
// whole by the kernel or synced by it (each is told when it lands); elsewhere they are synced
// here and told at once.
void CommitBatch() {
    std::vector<StagedSave> saves = std::exchange(Batches().staged, {});
    if (saves.empty()) return;
    const std::uint64_t batch = ++Background().batches;
    for (StagedSave& save : saves) save.batch = batch;
    const bool background = &Files() == &RealFiles() && BackgroundSync::Available();
    std::vector<StagedSave> syncHere;
    std::vector<StagedSave> failed;
    for (StagedSave& save : saves) {
        if (save.kernel && background && Background().StartWhole(save)) continue;
        if (save.kernel) {  // written here after all: the kernel cannot take it now
            const std::unique_ptr<KernelSave> kernel = std::move(save.kernel);
            if (!WriteTemp(save, kernel->bytes, Files())) {
                failed.push_back(std::move(save));
                continue;
            }
        }
        if (!background || !Background().Start(save)) syncHere.push_back(std::move(save));
    }
    BackgroundSync::Submit();
    const std::vector<bool> saved = SyncAndFinish(syncHere, Files());
    for (std::size_t i = 0; i < syncHere.size(); ++i)
        if (syncHere[i].done) syncHere[i].done(saved[i]);
    for (StagedSave& save : failed)
        if (save.done) save.done(false);
}

// Before `path` is read, its syncing save lands, and with it every save still in the kernel: a
// save that someone is waiting on is usually one of a batch whose files go together, and code that
// goes on to clear the folder must not meet the kernel still creating files in it.
void SettleSyncing(const fs::path& path) {
    if (Background().Holds(path)) Background().LandAllSaves();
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
    // A plain file name, the usual one, needs no walk over the parts of a path.
    const bool plain = !relative.empty() && relative != "." && relative != ".." &&
                       relative.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
    if (plain) {
        fs::path path = Application::PersistentDataPath();
        path /= relative;
        return path;
    }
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
    Background().LandAllSaves();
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
    StagedSave save;
    save.path = path;
    return SaveNow(save, bytes, Files());
}

void DataFiles::WriteTextInBatch(std::string_view name, std::string_view text, SaveDone done) {
    if (Batches().depth == 0) {
        const bool saved = WriteText(name, text);
        if (done) done(saved);
        return;
    }
    auto path = Resolve(name);
    if (!path) {
        if (done) done(false);
        return;
    }
    Settle(*path);
    if (Batches().staged.size() >= kMaxStaged) CommitBatch();
    StagedSave save{std::move(*path), {}, -1, std::move(done), nullptr};
    if (KernelSaves()) {
        save.temp = TempOf(save.path);
        save.kernel = std::make_unique<KernelSave>(KernelSave{save.temp.string(), save.path.string(), std::string(text)});
        Batches().staged.push_back(std::move(save));
        return;
    }
    if (WriteTemp(save, text, Files()))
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
