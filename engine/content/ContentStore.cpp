/*
 * Runs each content request as an operation that waits for the catalogue, fetches missing bundles,
 * opens its result and ends as succeeded or failed. Start files it, Begin resolves its keys and
 * claims fetches, the frame hook's Pump moves fetches and operations on, and Proceed does the last
 * step once the bundles are cached. Operations needing the same bundle share one fetch, kept alive
 * by its count of waiters. Everything lives in one Store without locks, so calls must not overlap
 * between threads. Handles carry only a slot index and a generation and look their operation up on
 * each call.
 */
#include "engine/content/ContentStore.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/content/BundleFetch.h"
#include "engine/content/Catalogue.h"
#include "engine/content/ContentCache.h"
#include "engine/content/Resources.h"
#include "engine/objects/Instantiate.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SlotMap.h"
#include "engine/web/HttpClient.h"

namespace Engine {
namespace {

using detail::BundleFetch;
using detail::Catalogue;
using detail::CatalogueEntry;

enum class OpType { Size, Download, Load, Instantiate, Scene };
// An operation with nothing to fetch still passes through Fetching, but leaves it within the same
// call. A scene can stay in Opening for many frames; an instantiation is there only while the copy
// is made.
enum class Phase { WaitingCatalogue, Fetching, Opening, Done };
// Only an HTTP store goes through Loading, as a folder's catalogue is read within the call. Failed
// is not final: the next operation tries to read the catalogue again.
enum class CatalogueState { Closed, Loading, Ready, Failed };

/// An asset loaded from the store, shared by the loads of its entry.
struct LoadedAsset {
    std::shared_ptr<void> object;
    const std::type_info* type = nullptr;
    // Raised by Load operations only and lowered by their release. At 0 the asset stays loaded
    // until UnloadUnusedAssets drops it.
    int holders = 0;
};

struct Operation {
    OpType type = OpType::Size;
    std::vector<std::string> keys;
    Phase phase = Phase::Done;
    OperationStatus status = OperationStatus::None;
    std::string error;
    std::vector<int> bundles;  // the bundles missing from the cache when the fetch started
    std::vector<int> claims;   // of those, the ones whose fetch this operation still waits for
    // Bytes of the missing bundles, the base for download progress. A size query moves this number
    // to `size` and sets it back to 0.
    std::int64_t total = 0;
    std::int64_t size = 0;
    int entry = -1;
    const std::type_info* wanted = nullptr;
    bool holdsAsset = false;
    // Tells an operation that never had a parent from one whose parent was destroyed during the
    // wait; the Ref alone is empty in both cases.
    bool hasParent = false;
    Ref<GameObject> parent;
    Ref<GameObject> instance;
    std::shared_ptr<AsyncLoad> sceneLoad;
    LoadMode mode = LoadMode::Single;
    bool activate = true;
};

struct Store {
    CatalogueState state = CatalogueState::Closed;
    detail::BundleSource source;
    ContentStoreDef def;
    std::shared_ptr<ContentSource> reach = std::make_shared<ContentSource>();  // def.source, or the real files
    std::filesystem::path cacheFolder;
    std::optional<Catalogue> catalogue;
    detail::ContentCache cache;
    std::shared_ptr<HttpTransfer> catalogueTransfer;
    std::string catalogueError;
    // Raised by each Close, so a catalogue answer sent for an earlier opening can be told apart
    // and ignored.
    std::uint64_t openCount = 0;
    SlotMap<Operation> ops;
    // Ordered, so waiting fetches start by ascending bundle index, not in the order they were
    // asked for.
    std::map<int, std::shared_ptr<BundleFetch>> fetches;         // by bundle
    std::unordered_map<int, LoadedAsset> loaded;                 // by entry
    std::unordered_map<std::uint64_t, std::uint32_t> instances;  // packed object id to operation
    int hookId = 0;
    bool resetHookAdded = false;
};

Store& S() {
    static Store store;
    return store;
}

Operation* Lookup(std::uint32_t index, std::uint32_t generation) { return S().ops.Find({index, generation}); }

std::string KeysText(const Operation& op) {
    std::string out;
    for (const std::string& key : op.keys) out += (out.empty() ? "" : ", ") + key;
    return out;
}

// Needs a parsed catalogue, because the name is read from it.
bool IsStalled(int bundle) { return S().reach->Stalls(S().catalogue->Bundles()[bundle].name); }

/// Lets go of every fetch the operation still waits for; a fetch nobody waits for is cancelled.
void Detach(Operation& op) {
    Store& s = S();
    // The claims are emptied before the loop, so a second Detach does nothing. A claimed fetch may
    // already be out of the map when it ended, hence the look-up.
    for (const int b : std::exchange(op.claims, {})) {
        const auto it = s.fetches.find(b);
        if (it != s.fetches.end() && --it->second->waiters <= 0) s.fetches.erase(it);
    }
}

void Succeed(Operation& op) {
    op.status = OperationStatus::Succeeded;
    op.phase = Phase::Done;
}

// Detaching comes first, so when one bundle fails, the operation's other fetches stop too unless
// another operation waits for them.
void Fail(Operation& op, std::string why) {
    Detach(op);
    Log::Error("[Content] {0}: {1}", KeysText(op), why);
    op.status = OperationStatus::Failed;
    op.error = std::move(why);
    op.phase = Phase::Done;
}

void Pump();

// Keeps the frame hook only while a catalogue is loading, a fetch exists or an operation is not
// done, so an idle store costs nothing per frame. Code that adds or ends work has to call this
// afterwards, or a new operation would never be pumped.
void UpdateHook() {
    Store& s = S();
    bool busy = s.state == CatalogueState::Loading || !s.fetches.empty();
    s.ops.ForEach([&](SlotId, const Operation& op) { busy = busy || op.phase != Phase::Done; });
    if (busy && s.hookId == 0) s.hookId = Loop::AddFrameHook([] { Pump(); });
    if (!busy && s.hookId != 0) Loop::RemoveFrameHook(std::exchange(s.hookId, 0));
}

/// The asset of an entry as `wanted`, loaded on first use; nullptr with `why` set when it cannot be.
LoadedAsset* AssetOf(int entryIndex, const std::type_info& wanted, std::string& why) {
    Store& s = S();
    const CatalogueEntry& entry = s.catalogue->Entries()[entryIndex];
    auto it = s.loaded.find(entryIndex);
    if (it == s.loaded.end()) {
        LoadedAsset asset;
        if (entry.kind == ContentKind::Template) {
            if (!Templates::IsRegistered(entry.name)) {
                why = "no template is registered under '" + entry.name + "'";
                return nullptr;
            }
            // The empty deleter makes this a pointer without ownership: dropping the asset must
            // not delete the template, which Templates handed out.
            asset.object = std::shared_ptr<void>(Templates::Get(entry.name), [](void*) {});
            asset.type = &typeid(GameObject);
            if (!asset.object) {
                why = "the template '" + entry.name + "' could not be built";
                return nullptr;
            }
        } else {
            const detail::CatalogueBundle& bundle = s.catalogue->Bundles()[entry.bundle];
            const std::optional<std::string> bytes = DataFiles::ReadFile(s.cache.FileOf(bundle));
            if (!bytes) {
                // Clearing the flag makes the next operation on this bundle fetch it again; this
                // one fails.
                s.cache.SetCached(entry.bundle, false);
                why = "its bundle '" + bundle.name + "' is no longer in the cache";
                return nullptr;
            }
            const std::optional<Json> doc = ParseJson(*bytes, bundle.name);
            // A text that does not parse and a key that is absent both end as null here and share
            // the error below.
            const Json value = doc ? JsonGet<Json>(*doc, entry.key, nullptr) : Json();
            if (entry.kind == ContentKind::Text && value.is_string()) {
                asset.object = std::make_shared<TextResource>(TextResource{entry.key, value.get<std::string>()});
                asset.type = &typeid(TextResource);
            } else if (entry.kind == ContentKind::DataAsset && !value.is_null()) {
                asset.object = Resources::Read(entry.type, value, entry.key, &asset.type);
            }
            if (!asset.object) {
                why = "its bundle '" + bundle.name + "' holds no readable value for it";
                return nullptr;
            }
        }
        // Only a successful load is stored, so a failed one is tried afresh by the next operation.
        it = s.loaded.emplace(entryIndex, std::move(asset)).first;
    }
    // Compares exact types: asking for a base class of the stored type fails. The asset stays
    // loaded without a holder in that case.
    if (*it->second.type != wanted) {
        why = "it does not hold the type asked for";
        return nullptr;
    }
    return &it->second;
}

/// Runs what comes after the fetch. May run code of new objects, so `index` is looked up again after it.
void Proceed(std::uint32_t index) {
    Store& s = S();
    Operation& op = s.ops[index];
    std::string why;
    switch (op.type) {
        case OpType::Size:
        case OpType::Download: return Succeed(op);
        case OpType::Load:
            if (LoadedAsset* asset = AssetOf(op.entry, *op.wanted, why)) {
                // Release takes this holder back when holdsAsset is set, so the two must be set
                // together.
                ++asset->holders;
                op.holdsAsset = true;
                return Succeed(op);
            }
            return Fail(op, why);
        case OpType::Instantiate: {
            // Called only to check that the template exists and can be built. No holder is added,
            // so UnloadUnusedAssets may drop the record while instances live on.
            if (!AssetOf(op.entry, typeid(GameObject), why)) return Fail(op, why);
            if (op.hasParent && !op.parent) return Fail(op, "the parent it was to go under is gone");
            const std::string name = s.catalogue->Entries()[op.entry].name;
            GameObject* parent = op.parent.Get();
            op.phase = Phase::Opening;  // keeps a nested start from proceeding with it
            GameObject* made = Templates::Instantiate(name, parent);
            Operation& after = s.ops[index];
            if (!made) return Fail(after, "the template '" + name + "' could not be copied");
            after.instance = Ref<GameObject>(made);
            // Lets IsInstance and ReleaseInstance get from an object back to its operation.
            s.instances[made->Id().Packed()] = index;
            return Succeed(after);
        }
        case OpType::Scene: {
            const std::string name = s.catalogue->Entries()[op.entry].name;
            if (!Scenes::IsRegistered(name)) return Fail(op, "no scene is registered under '" + name + "'");
            op.sceneLoad = Scenes::LoadAsync(name, op.mode);
            if (!op.sceneLoad) return Fail(op, "the scene '" + name + "' could not be loaded");
            op.sceneLoad->SetAllowSceneActivation(op.activate);
            // Not finished yet: CheckProgress watches the load from here on, starting with the
            // same call that led here.
            op.phase = Phase::Opening;
            return;
        }
    }
}

// Both tests run in sequence, so a scene that Proceed has just started can also finish in this
// call. Operations in other phases are left alone, which keeps one that is being instantiated from
// running twice.
void CheckProgress(std::uint32_t index) {
    Store& s = S();
    Operation& op = s.ops[index];
    if (op.phase == Phase::Fetching) {
        // True for an empty list, so an operation whose bundles were all cached proceeds at once.
        const bool all = std::all_of(op.bundles.begin(), op.bundles.end(), [&](int b) { return s.cache.IsCached(b); });
        if (all) Proceed(index);
    }
    Operation& now = s.ops[index];
    if (now.phase == Phase::Opening && now.type == OpType::Scene) {
        const AsyncLoad& load = *now.sceneLoad;
        // A load that may not activate would never be done by itself, so reaching 0.9 counts as
        // success. The small addend absorbs float rounding: 0.8999995 still passes.
        if (load.IsDone() || (!now.activate && load.Progress() + 1e-6f >= 0.9f)) Succeed(now);
    }
}

void StartFetches() {
    Store& s = S();
    int running = 0;
    // A started fetch that stalls keeps its place in this count, while a stalled one that has not
    // started takes none.
    for (const auto& [b, f] : s.fetches) running += f->IsStarted() && !f->IsEnded();
    for (const auto& [b, f] : s.fetches) {
        // A limit below 1 is read as 1, since otherwise nothing would ever be fetched. With a
        // limit of 3 and 2 running, one more starts.
        if (running >= std::max(1, s.def.parallelFetches)) break;
        if (f->IsStarted() || IsStalled(b)) continue;
        f->Start();
        ++running;
    }
}

/// Takes the result of a fetch that ended: the bundle counts, or its waiting operations fail.
void EndFetch(int bundle) {
    Store& s = S();
    // Holds the fetch past its removal from the map, because its result and error text are still
    // read below.
    const std::shared_ptr<BundleFetch> fetch = s.fetches.at(bundle);
    // Removed before any operation fails, so the Detach inside Fail cannot find this fetch and
    // count its waiters down.
    s.fetches.erase(bundle);
    if (fetch->Succeeded()) s.cache.SetCached(bundle, true);
    for (std::uint32_t i = 0; i < s.ops.SlotCount(); ++i) {
        Operation* found = s.ops.At(i);
        if (!found || std::find(found->claims.begin(), found->claims.end(), bundle) == found->claims.end()) continue;
        Operation& op = *found;
        // On success this is all that happens to the operation; CheckProgress moves it on once its
        // last bundle is cached.
        std::erase(op.claims, bundle);
        if (!fetch->Succeeded())
            Fail(op, "the bundle '" + s.catalogue->Bundles()[bundle].name + "' could not be fetched: " + fetch->Error());
    }
}

void StepFetches(bool whole) {
    Store& s = S();
    // The indexes are copied because ending one fetch changes the map: it removes that fetch, and
    // an operation failing with it may cancel others. For the same reason each is looked up again
    // before its step.
    std::vector<int> bundles;
    for (const auto& [b, f] : s.fetches) bundles.push_back(b);
    for (const int b : bundles) {
        const auto it = s.fetches.find(b);
        if (it == s.fetches.end()) continue;
        const std::shared_ptr<BundleFetch> f = it->second;
        if (!IsStalled(b)) f->Step(whole);
        if (f->IsEnded()) EndFetch(b);
    }
}

void Pump() {
    Store& s = S();
    if (s.state == CatalogueState::Ready) {
        StartFetches();
        StepFetches(false);
        // Fills the places of fetches that ended in this step, so no frame is lost between two
        // bundles.
        StartFetches();
        // The slot count is read anew on each turn, so operations added by code that runs during
        // Proceed are covered as well.
        for (std::uint32_t i = 0; i < s.ops.SlotCount(); ++i)
            if (s.ops.At(i)) CheckProgress(i);
    }
    UpdateHook();
}

/// Resolves the keys and starts what the operation needs; the catalogue is ready.
void Begin(std::uint32_t index) {
    Store& s = S();
    Operation& op = s.ops[index];
    const Catalogue& c = *s.catalogue;
    std::vector<int> entries;
    for (const std::string& key : op.keys) {
        if (op.type == OpType::Size && !s.reach->AnswersSizeQuery(key)) return Fail(op, "the size query was made to fail");
        // One unknown key fails the whole operation, even if the others resolved.
        if (!c.Resolve(key, entries)) return Fail(op, "no entry or label has the key '" + key + "'");
    }
    if (op.type == OpType::Load || op.type == OpType::Instantiate || op.type == OpType::Scene) {
        // These operations work on one entry. A label shared by several entries gives the first in
        // catalogue order, and Resolve adds at least one when it returns true.
        op.entry = entries.front();
        entries.resize(1);
        const ContentKind kind = c.Entries()[op.entry].kind;
        if (op.type == OpType::Load && kind == ContentKind::Scene) return Fail(op, "a scene is loaded with LoadScene");
        if (op.type == OpType::Instantiate && kind != ContentKind::Template) return Fail(op, "only templates can be instantiated");
        if (op.type == OpType::Scene && kind != ContentKind::Scene) return Fail(op, "it is not a scene");
    }
    // Dependencies are included and each bundle counts once: with A cached, and B of 200 bytes and
    // C of 100 missing, the total is 300.
    for (const int b : c.BundlesOf(entries))
        if (!s.cache.IsCached(b)) {
            op.bundles.push_back(b);
            op.total += c.Bundles()[b].bytes;
        }
    if (op.type == OpType::Size) {
        op.size = op.total;
        op.total = 0;
        op.bundles.clear();
        return Succeed(op);
    }
    op.phase = Phase::Fetching;
    for (const int b : op.bundles) {
        // The index operator adds an empty pointer for a new bundle, which is filled below; an
        // existing fetch is joined instead.
        std::shared_ptr<BundleFetch>& f = s.fetches[b];
        if (!f) {
            const detail::CatalogueBundle& bundle = c.Bundles()[b];
            f = std::make_shared<BundleFetch>(bundle, s.source, s.cache.FileOf(bundle), s.reach->FailFetchAt(bundle.name));
        }
        // The waiter and the claim go together: Detach lowers the count once for each claim still
        // held.
        ++f->waiters;
        op.claims.push_back(b);
    }
    // Local copies can be made to finish inside this call. They start without regard to the
    // parallel limit, and the whole step covers every fetch in the store, not only this
    // operation's.
    if (s.reach->CopiesAtOnce() && !s.source.remote) {
        for (const int b : op.bundles)
            if (s.fetches.contains(b) && !s.fetches[b]->IsStarted() && !IsStalled(b)) s.fetches[b]->Start();
        StepFetches(true);
    } else {
        StartFetches();
    }
    // Completes the operation at once when nothing is missing. If a fetch failed above, the phase
    // is already Done and this does nothing.
    CheckProgress(index);
}

void TakeCatalogue(std::optional<std::string> text, std::string error) {
    Store& s = S();
    const std::filesystem::path what = std::filesystem::path(s.source.base) / "catalog.json";
    // A text that does not parse leaves the catalogue empty, which leads to the failed state
    // below.
    if (text) s.catalogue = Catalogue::Parse(*text, what.string());
    if (s.catalogue) {
        s.state = CatalogueState::Ready;
        // Must come before the waiting operations begin, as Begin asks the cache what is missing.
        s.cache.Open(s.cacheFolder, *s.catalogue);
    } else {
        s.state = CatalogueState::Failed;
        s.catalogueError = text ? "the catalogue cannot be read" : error;
        Log::Error("[Content] the catalogue of {0} is not available: {1}", s.source.base, s.catalogueError);
    }
    // Takes up the operations filed while the catalogue was loading, in slot order.
    for (std::uint32_t i = 0; i < s.ops.SlotCount(); ++i) {
        if (!s.ops.At(i) || s.ops[i].phase != Phase::WaitingCatalogue) continue;
        if (s.state == CatalogueState::Ready)
            Begin(i);
        else
            Fail(s.ops[i], "the catalogue is not available: " + s.catalogueError);
    }
    UpdateHook();
}

// For a folder the store is Ready or Failed on return. For HTTP it returns while Loading, and the
// answer calls TakeCatalogue later.
void ReadCatalogue() {
    Store& s = S();
    s.catalogue.reset();
    if (!s.source.remote) {
        const std::filesystem::path file = std::filesystem::path(s.source.base) / "catalog.json";
        std::optional<std::string> text = DataFiles::ReadFile(file);
        const std::string error = text ? "" : file.string() + " is missing";
        return TakeCatalogue(std::move(text), error);
    }
    s.state = CatalogueState::Loading;
    HttpRequest request;
    request.url = s.source.base + "/catalog.json";
    const std::uint64_t openCount = s.openCount;
    s.catalogueTransfer = HttpClient::Send(std::move(request), [openCount](const HttpResponse& r) {
        // The store was closed, and perhaps opened anew, since the request went out; its state no
        // longer belongs to this answer.
        if (S().openCount != openCount) return;
        S().catalogueTransfer.reset();
        if (r.IsTransportError()) return TakeCatalogue(std::nullopt, r.transportError);
        if (r.status != 200) return TakeCatalogue(std::nullopt, Format("the store answered HTTP {0}", r.status));
        TakeCatalogue(r.body, "");
    });
}

/// Files a new operation and begins it; returns its index.
std::uint32_t Start(Operation request) {
    Store& s = S();
    // The first operation opens the default store when nobody has called Open.
    if (s.state == CatalogueState::Closed)
        Content::Open(DefaultContentStoreDef());
    else if (s.state == CatalogueState::Failed)
        ReadCatalogue();  // try again: the store may be back
    request.phase = Phase::WaitingCatalogue;
    // Inserted only after the catalogue was read, so TakeCatalogue's own loop does not begin it as
    // well. While the catalogue is Loading, it simply stays in the waiting phase.
    const std::uint32_t index = s.ops.Insert(std::move(request)).index;
    if (s.state == CatalogueState::Ready)
        Begin(index);
    else if (s.state == CatalogueState::Failed)
        Fail(s.ops[index], "the catalogue is not available: " + s.catalogueError);
    UpdateHook();
    return index;
}

Operation NewOperation(OpType type, std::vector<std::string> keys) {
    Operation op;
    op.type = type;
    op.keys = std::move(keys);
    return op;
}

/// The source DefaultContentStoreDef hands out; none: the real files.
std::shared_ptr<ContentSource>& DefaultSource() {
    static std::shared_ptr<ContentSource> source;
    return source;
}

}  // namespace

// Affects definitions made afterwards; a store that is already open keeps its source.
void ContentStoreDef::SetDefaultSourceForTests(std::shared_ptr<ContentSource> source) { DefaultSource() = std::move(source); }

ContentStoreDef DefaultContentStoreDef() {
    ContentStoreDef def;
    def.address = Settings::GetString("content_store", def.address);
    def.source = DefaultSource();
    return def;
}

// Takes the slot's current generation, so it must run while the operation still holds that slot.
ContentHandle Content::MakeHandle(std::uint32_t index) {
    ContentHandle handle;
    handle.index = index;
    handle.generation = S().ops.IdAt(index).generation;
    return handle;
}

bool ContentHandle::IsValid() const { return Lookup(index, generation) != nullptr; }

// Failure counts as done too, but a handle whose operation was released reads as not done.
bool ContentHandle::IsDone() const {
    const Operation* op = Lookup(index, generation);
    return op && op->phase == Phase::Done;
}

OperationStatus ContentHandle::Status() const {
    const Operation* op = Lookup(index, generation);
    return op ? op->status : OperationStatus::None;
}

DownloadStatus ContentHandle::GetDownloadStatus() const {
    const Operation* op = Lookup(index, generation);
    DownloadStatus status;
    if (!op) return status;
    Store& s = S();
    status.totalBytes = op->total;
    status.isDone = op->phase == Phase::Done;
    // Adds full sizes for arrived bundles and partial counts for running ones: 300 of 300 bytes
    // plus 50 of 100 gives 350 of 400. Bundles cached before the operation began are in neither
    // number.
    for (const int b : op->bundles) {
        if (s.cache.IsCached(b))
            status.downloadedBytes += s.catalogue->Bundles()[b].bytes;
        else if (const auto it = s.fetches.find(b); it != s.fetches.end())
            status.downloadedBytes += it->second->Received();
    }
    return status;
}

float ContentHandle::PercentComplete() const {
    const Operation* op = Lookup(index, generation);
    if (!op) return 0.0f;
    // Failed operations report 1 as well. Tested first, so a scene held before activation also
    // reads as complete.
    if (op->phase == Phase::Done) return 1.0f;
    if (op->phase == Phase::Opening && op->sceneLoad) return op->sceneLoad->Progress();
    if (op->phase == Phase::Fetching) return GetDownloadStatus().Percent();
    return 0.0f;
}

std::string ContentHandle::Error() const {
    const Operation* op = Lookup(index, generation);
    return op ? op->error : std::string();
}

std::int64_t ContentHandle::Size() const {
    const Operation* op = Lookup(index, generation);
    // 0 can mean nothing to download, but also a query that is unfinished, failed or released;
    // Status tells them apart.
    return op && op->status == OperationStatus::Succeeded ? op->size : 0;
}

void* ContentHandle::AssetOf(const std::type_info& type) const {
    const Operation* op = Lookup(index, generation);
    if (!op || !op->holdsAsset) return nullptr;
    // The entry is present, because the holder this operation counts keeps UnloadUnusedAssets from
    // dropping it.
    const LoadedAsset& asset = S().loaded.at(op->entry);
    return *asset.type == type ? asset.object.get() : nullptr;
}

GameObject* ContentHandle::Instance() const {
    const Operation* op = Lookup(index, generation);
    return op ? op->instance.Get() : nullptr;
}

std::shared_ptr<AsyncLoad> ContentHandle::SceneLoad() const {
    const Operation* op = Lookup(index, generation);
    // Handed out on success only. For a scene loaded without activation, this is what the caller
    // uses to activate it.
    return op && op->status == OperationStatus::Succeeded ? op->sceneLoad : nullptr;
}

void Content::Open(const ContentStoreDef& def) {
    // Reopening ends every operation of the previous store, so handles from before no longer find
    // theirs.
    Close();
    Store& s = S();
    // The reset hook is added once and outlives Close, so it must not be added again on each
    // opening.
    if (!s.resetHookAdded) {
        Loop::AddResetHook([] { Content::Close(); });
        s.resetHookAdded = true;
    }
    s.def = def;
    s.reach = def.source ? def.source : std::make_shared<ContentSource>();
    s.source.remote = def.address.starts_with("http://") || def.address.starts_with("https://");
    if (s.source.remote) {
        s.source.base = def.address;
        while (s.source.base.ends_with('/')) s.source.base.pop_back();
    } else {
        const std::filesystem::path folder(def.address);
        // A relative address is taken from the resources folder, not from the working directory.
        s.source.base = (folder.is_relative() ? Resources::Folder() / folder : folder).string();
    }
    // At least 1 byte per chunk, so that a copy always moves forward.
    s.source.chunkBytes = std::max<std::int64_t>(1, def.readChunkBytes);
    s.cacheFolder = def.cacheFolder.empty() ? Application::PersistentDataPath() / "content_cache" : def.cacheFolder;
    ReadCatalogue();
}

// Drops the bookkeeping only: objects already instantiated and scenes already loaded stay as they
// are, but can no longer be released through the store. The cache folder's path is kept, so
// ClearCachedBundle still works afterwards.
void Content::Close() {
    Store& s = S();
    ++s.openCount;
    s.catalogueTransfer.reset();
    s.fetches.clear();
    // The ids are gathered first, so the map is not changed while it is being walked.
    std::vector<SlotId> open;
    s.ops.ForEach([&](SlotId id, const Operation&) { open.push_back(id); });
    for (const SlotId id : open) s.ops.Erase(id);
    s.loaded.clear();
    s.instances.clear();
    s.catalogue.reset();
    s.state = CatalogueState::Closed;
    if (s.hookId != 0) Loop::RemoveFrameHook(std::exchange(s.hookId, 0));
}

// True while the catalogue is loading and also after it failed.
bool Content::IsOpen() { return S().state != CatalogueState::Closed; }

ContentHandle Content::GetDownloadSize(std::string key) { return GetDownloadSize(std::vector<std::string>{std::move(key)}); }

ContentHandle Content::GetDownloadSize(std::vector<std::string> keys) {
    return MakeHandle(Start(NewOperation(OpType::Size, std::move(keys))));
}

ContentHandle Content::DownloadDependencies(std::string key) { return DownloadDependencies(std::vector<std::string>{std::move(key)}); }

ContentHandle Content::DownloadDependencies(std::vector<std::string> keys) {
    return MakeHandle(Start(NewOperation(OpType::Download, std::move(keys))));
}

ContentHandle Content::LoadAssetOf(std::string key, const std::type_info& type) {
    Operation op = NewOperation(OpType::Load, {std::move(key)});
    // Keeping the address is enough, since type_info objects live until the program ends.
    op.wanted = &type;
    return MakeHandle(Start(std::move(op)));
}

ContentHandle Content::Instantiate(std::string key, GameObject* parent) {
    Operation op = NewOperation(OpType::Instantiate, {std::move(key)});
    op.hasParent = parent != nullptr;
    op.parent = Ref<GameObject>(parent);
    return MakeHandle(Start(std::move(op)));
}

ContentHandle Content::LoadScene(std::string key, LoadMode mode, bool activateOnLoad) {
    Operation op = NewOperation(OpType::Scene, {std::move(key)});
    op.mode = mode;
    op.activate = activateOnLoad;
    return MakeHandle(Start(std::move(op)));
}

void Content::Release(ContentHandle handle) {
    Operation* op = Lookup(handle.index, handle.generation);
    // Releasing twice throws here. Both checks come before any change, so a refused release leaves
    // the operation intact.
    if (!op) throw ContentError("the content handle names no operation: it was released or never made");
    if (!S().reach->AllowsRelease()) throw ContentError("the content store refused the release");
    Store& s = S();
    Detach(*op);
    if (op->holdsAsset)
        if (const auto it = s.loaded.find(op->entry); it != s.loaded.end()) --it->second.holders;
    if (GameObject* instance = op->instance.Get()) {
        s.instances.erase(instance->Id().Packed());
        if (!instance->IsDestroying()) Destroy(*instance);
    }
    // The load is left to run to its end and the scene is unloaded then. Activation is allowed
    // first, as a held load would not complete. The callback captures nothing, so it does not
    // depend on the operation erased below.
    if (const std::shared_ptr<AsyncLoad> load = op->sceneLoad) {
        const auto unload = [](AsyncLoad& done) {
            if (Scene* scene = done.LoadedScene(); scene && scene->IsLoaded()) Scenes::Unload(*scene);
        };
        load->SetAllowSceneActivation(true);
        load->OnCompleted(unload);
    }
    s.ops.Erase({handle.index, handle.generation});
    UpdateHook();
}

void Content::ReleaseInstance(GameObject& instance) {
    Store& s = S();
    const auto it = s.instances.find(instance.Id().Packed());
    if (it == s.instances.end()) throw ContentError("'" + instance.Name() + "' was not made by the content store");
    if (!S().reach->AllowsRelease()) throw ContentError("the content store refused the release");
    // Releases the whole operation, so handles to it become invalid as well.
    Release(MakeHandle(it->second));
}

bool Content::IsInstance(const GameObject& object) { return S().instances.contains(object.Id().Packed()); }

// Also drops assets that never had a holder, such as templates loaded only for Instantiate.
// Returns how many went.
int Content::UnloadUnusedAssets() {
    return static_cast<int>(std::erase_if(S().loaded, [](const auto& e) { return e.second.holders <= 0; }));
}

// Finished operations count until they are released.
int Content::OperationCount() { return static_cast<int>(S().ops.Size()); }

bool Content::IsBuiltInShadersBundle(std::string_view bundleName) {
    return bundleName.find(kBuiltInShadersBundle) != std::string_view::npos;
}

std::vector<std::string> Content::BundleNamesOf(std::string_view key) {
    Store& s = S();
    std::vector<std::string> names;
    std::vector<int> entries;
    // Without a catalogue, or for an unknown key, the list is empty and nothing is logged.
    if (!s.catalogue || !s.catalogue->Resolve(key, entries)) return names;
    for (const int b : s.catalogue->BundlesOf(entries)) names.push_back(s.catalogue->Bundles()[b].name);
    return names;
}

// Deletes every stored version of the bundle, whichever hash its file name ends in, and returns
// how many files went.
int Content::ClearCachedBundle(std::string_view bundleName) {
    Store& s = S();
    if (IsBuiltInShadersBundle(bundleName) || s.cacheFolder.empty() || !Catalogue::IsSafeName(bundleName)) return 0;
    const std::string prefix = std::string(bundleName) + "-";
    std::vector<std::filesystem::path> versions;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(s.cacheFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The start is capped at the name's length, because substr throws when it lies beyond the
        // end.
        const std::string_view rest = std::string_view(name).substr(std::min(name.size(), prefix.size()));
        // The 64 digits tell bundles with a common beginning apart: for "ui", a file "ui-extra-"
        // plus hash leaves 70 characters after the prefix and is kept. Part files of running
        // fetches fail the length test too.
        if (name.starts_with(prefix) && rest.size() == 64 && rest.find_first_not_of("0123456789abcdef") == std::string_view::npos)
            versions.push_back(it->path());
    }
    int removed = 0;
    for (const auto& file : versions) removed += std::filesystem::remove(file, ec) ? 1 : 0;
    if (s.catalogue) {
        const auto& bundles = s.catalogue->Bundles();
        for (std::size_t b = 0; b < bundles.size(); ++b)
            if (bundles[b].name == bundleName && !s.fetches.contains(static_cast<int>(b))) s.cache.SetCached(static_cast<int>(b), false);
    }
    return removed;
}

}  // namespace Engine
