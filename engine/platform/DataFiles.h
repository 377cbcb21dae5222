#pragma once
// Files in the private data folder, written so a crash never leaves half a file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The file system steps an atomic write is made of. The default one is the real file system; a
/// test passes its own to DataFiles::SetBackend to make a write fail at a step of its choice.
class DataFileBackend {
public:
    virtual ~DataFileBackend() = default;
    /// Creates or empties `path` for writing; a file descriptor, or -1 with errno set.
    virtual int Create(const std::filesystem::path& path);
    /// Writes all of `bytes` to `fd`; false when it could not.
    virtual bool Write(int fd, std::string_view bytes);
    /// Renames `from` over `to`; false with errno set when it could not.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Makes the data of every written file durable; for each descriptor 0 or the errno it failed with.
    virtual std::vector<int> SyncData(const std::vector<int>& fds);
    /// Makes the renames in `folder` durable; failures are not reported, the content is in place.
    virtual void SyncFolder(const std::filesystem::path& folder);
};

/// File helpers on the private data folder. Names are relative to that folder
/// ("/profile.json" and "profile.json" are the same file); a name that would
/// leave the folder is refused with a logged error.
class DataFiles {
public:
    /// True when the named file exists.
    static bool Exists(std::string_view name);
    /// The whole text of the named file; nullopt when missing (silently) or unreadable (logged).
    static std::optional<std::string> ReadText(std::string_view name);
    /// Replaces the named file atomically; false (logged) when it failed, the old file then stays whole.
    static bool WriteText(std::string_view name, std::string_view text);
    /// Names of the regular files at the top level of the data folder, sorted.
    static std::vector<std::string> ListFiles();
    /// Removes the named file; false when there was none or it could not be removed.
    static bool Delete(std::string_view name);
    /// Removes every regular file at the top level (sub-folders are left alone); returns how many.
    static int DeleteAllTopLevelFiles();

    /// The full path of a name in the data folder; nullopt (logged) when the name is refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);

    /// Writes bytes to "<path>.tmp", syncs it and renames it over `path` (creating the parent folder).
    /// The folder is synced by the next SyncPendingFolders, so the frame's saves share one sync
    /// (one that waits for batched saves into the same folder still landing, as they do).
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    /// The loop calls it at each frame's end: lands the batched saves the kernel has answered
    /// and starts the syncs of the folders renamed into since the last call. A folder that a
    /// batch's saves go into is synced once, after the last of them (and of the batches before)
    /// has landed there, not once for each frame in which one landed. It never waits.
    static void SyncPendingFolders();
    /// Waits for every batched save still syncing and lands it, then syncs the folders waiting.
    static void FinishSaves();

    /// Tells a batched save whether its new content is in place and durable (false: it failed,
    /// logged, and the old file is kept).
    using SaveDone = std::function<void(bool saved)>;
    /// WriteText inside an open SaveBatch: the save starts when the batch ends, and `done` gets the
    /// result when it lands. Outside a batch it is WriteText with `done` called before this
    /// returns. Until its batch ends the file still reads as before; after that, reading, writing
    /// or removing it first waits for the save to land. Failures log what WriteText logs.
    static void WriteTextInBatch(std::string_view name, std::string_view text, SaveDone done = {});

    /// While one lives, WriteTextInBatch's saves are held: when the outermost batch ends, they are
    /// handed to the kernel together. On the real file system they run in the background: where
    /// the kernel can, it does each whole save (temporary file written, synced, renamed over the
    /// old file), else the temporary file is written here and only its sync runs there; each save
    /// lands (in place, then told) at the first frame's end after the kernel answered, or when its
    /// file is touched, or at FinishSaves. With an installed backend, or where syncs cannot run in
    /// the background, the batch writes and syncs them itself and tells each result before its
    /// end returns.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };
    /// The whole content of a file; nullopt when missing (silently) or unreadable (logged).
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    /// Makes later writes go through `backend` (nullptr: the real file system); returns the one before.
    static DataFileBackend* SetBackend(DataFileBackend* backend);
};

}  // namespace Engine
