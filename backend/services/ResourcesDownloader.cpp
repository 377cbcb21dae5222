/*
 * Runs each download as a routine on the singleton, which polls the HTTP transfer once per frame
 * and then passes the result to a callback. Images go through two maps keyed by URL: downloadQueue
 * marks the running downloads, so that a second request for the same URL waits instead of sending
 * again, and ImageCached keeps the finished pictures. A static byte counter decides when the
 * oldest pictures are evicted. Audio is retried in a loop, while text is written to a file whose
 * path goes to the callback.
 */
#include "backend/services/ResourcesDownloader.h"

#include <algorithm>
#include <vector>

#include "backend/rest/RestClient.h"
#include "backend/services/ServiceDebug.h"
#include "engine/content/ContentStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/web/HttpClient.h"
// <arpa/nameser.h> may define DELETE (see RestClient.h).
#undef DELETE

namespace Services::HTTP {
namespace {

/// Order of cache entries made at the same instant: the order they were made in.
std::map<std::string, std::uint64_t>& Sequence() {
    // Keyed by URL like ImageCached; a number is added when an image is cached and erased when
    // that image is evicted.
    static std::map<std::string, std::uint64_t> sequence;
    return sequence;
}
std::uint64_t nextSequence = 0;

/// Sends a GET and waits for its end; `response` then holds it.
Engine::Routine Fetch(std::string url, std::vector<std::pair<std::string, std::string>> headers, Engine::HttpResponse& response) {
    // The url and headers are taken by value because a routine keeps its own copies across
    // suspensions. The response is a reference, so the caller must keep it alive until its
    // co_await returns; the callers here hold it in their own routine frame.
    Engine::HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    const auto transfer = Engine::HttpClient::Send(std::move(request));
    while (!transfer->IsDone()) co_await Engine::NextFrame{};
    response = transfer->Response();
}

// Status 399 and below passes and 400 and above fails; a transport error fails whatever the status
// holds.
bool Failed(const Engine::HttpResponse& response) { return response.IsTransportError() || response.status >= 400; }

std::string ErrorText(const Engine::HttpResponse& response) {
    return response.IsTransportError() ? response.transportError : "HTTP/1.1 " + std::to_string(response.status);
}

/// Length (s) of a PCM WAV file; 0 for other kinds or unreadable headers (no decoder in this build).
float WavSeconds(const std::string& b) {
    // Reads four bytes, lowest first: 10 B1 02 00 (hex) gives 0x0002B110 = 176400. The cast to
    // uint8_t comes first because a plain char may be signed, and a byte such as B1 would then
    // fill the upper bits with ones.
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
    };
    // The size test must come first: it keeps the compares and the read of bytes 28 to 31 inside
    // the string.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0.0f;
    const std::uint32_t byteRate = u32(28);
    // Everything after the 44 header bytes counts as sound: 176,444 bytes at 88,200 bytes per
    // second give 2 seconds. A rate of zero would divide by zero, so it yields 0.
    return byteRate > 0 ? static_cast<float>(b.size() - 44) / static_cast<float>(byteRate) : 0.0f;
}

}  // namespace

void ResourcesDownloader::LoadImage(const std::string& url, ImageCallback callback, bool ignoreCache) {
    ResourcesDownloader* self = Instance();
    // A request for a URL already being downloaded joins it; its own ignoreCache plays no part.
    if (self->downloadQueue.contains(url)) {
        self->StartRoutine(self->WaitForImage(url, std::move(callback)));
        return;
    }
    self->downloadQueue[url] = {};  // recorded before the routine starts, so that it always finds it
    const Engine::RoutineHandle handle = self->StartRoutine(self->DownloadImage(url, std::move(callback), ignoreCache));
    // If the routine has already ended, it has erased its entry. Writing through operator[] would
    // put the entry back, and later requests for the URL would wait on a download that no longer
    // runs.
    if (const auto found = self->downloadQueue.find(url); found != self->downloadQueue.end()) found->second = handle;
}

Engine::Routine ResourcesDownloader::WaitForImage(std::string url, ImageCallback callback) {
    // Until the running download ends: it either cached the image, or failed or bypassed the cache.
    const std::function<bool()> ended = [this, url] { return ImageCached.contains(url) || !downloadQueue.contains(url); };
    co_await Engine::WaitUntil(ended);
    if (const auto found = ImageCached.find(url); found != ImageCached.end()) {
        if (callback) callback(found->second.data);
    }
}

Engine::Routine ResourcesDownloader::DownloadImage(std::string url, ImageCallback callback, bool ignoreCache) {
    if (!ignoreCache) {
        if (const auto found = ImageCached.find(url); found != ImageCached.end()) {
            // Leaving the queue before the callback lets a callback that asks for the same URL
            // start a new request instead of joining this one.
            downloadQueue.erase(url);
            if (callback) callback(found->second.data);
            co_return;
        }
    }
    Engine::HttpResponse response;
    co_await Fetch(url, RestClient::GenerateHeader(), response);
    if (Failed(response)) {
        ServiceDebug::LogError("Download error: " + url + ": " + ErrorText(response));
        downloadQueue.erase(url);
        co_return;
    }
    // The cache is measured in downloaded, still encoded bytes, not in the memory the decoded
    // texture takes.
    const auto size = static_cast<std::int64_t>(response.body.size());
    const Engine::Sprite image = ConvertTexture2DToSprite(Engine::Texture::FromEncodedImage(url, response.body));
    if (!ignoreCache) {
        // An entry about to be overwritten gives its bytes back first, so that a URL is counted
        // once; std::min keeps the unsigned counter from wrapping below zero.
        if (const auto older = ImageCached.find(url); older != ImageCached.end())
            currentImageCachedSize -=
                std::min<std::uint64_t>(currentImageCachedSize, static_cast<std::uint64_t>(older->second.textureSize));
        currentImageCachedSize += static_cast<std::uint64_t>(size);
        ImageCached[url] = RemoteData<Engine::Sprite>{url, image, size, Engine::DateTime::Now()};
        Sequence()[url] = nextSequence++;
        // With 9,600,000 bytes cached, a 500,000 byte image brings the counter to 10,100,000 and
        // starts an eviction.
        if (currentImageCachedSize >= maxImageCachedSize) RemoveCachedImage();
    }
    // The callback below gets the local image, so it has a picture even if the eviction just
    // removed the cache entry.
    downloadQueue.erase(url);
    if (callback) callback(image);
}

void ResourcesDownloader::RemoveCachedImage() {
    // Pointers into the map stay valid while sorting, since nothing is inserted or erased until
    // the loop over oldest.
    std::vector<const RemoteData<Engine::Sprite>*> entries;
    for (const auto& [url, entry] : ImageCached) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
        if (a->created != b->created) return a->created < b->created;
        return Sequence()[a->url] < Sequence()[b->url];
    });
    std::vector<std::string> oldest;
    std::uint64_t removed = 0;
    for (const auto* entry : entries) {
        // Tested before adding, so the entry that crosses the mark is still removed: sizes of
        // 400,000, 700,000 and 300,000 lose the first two, 1,100,000 bytes in all.
        if (removed >= 1'000'000) break;
        removed += static_cast<std::uint64_t>(entry->textureSize);
        oldest.push_back(entry->url);
    }
    for (const std::string& url : oldest) {
        ImageCached.erase(url);
        Sequence().erase(url);
    }
    currentImageCachedSize -= std::min(currentImageCachedSize, removed);
    // Comes after the erasures, because until then the cache itself still holds the pictures.
    Engine::Content::UnloadUnusedAssets();
}

void ResourcesDownloader::GETAudioClip(const std::string& url, AudioCallback DoneCallback, AudioType audioType) {
    ResourcesDownloader* self = Instance();
    self->StartRoutine(self->DownloadAudio(url, std::move(DoneCallback), audioType));
}

Engine::Routine ResourcesDownloader::DownloadAudio(std::string url, AudioCallback done, AudioType audioType) {
    for (int count = 1; count <= totalTry; ++count) {
        Engine::HttpResponse response;
        co_await Fetch(url, {}, response);
        if (!Failed(response)) {
            // Only WAV and UNKNOWN bodies are measured; MPEG and OGGVORBIS clips are created with
            // a length of 0.
            const float seconds = audioType == AudioType::WAV || audioType == AudioType::UNKNOWN ? WavSeconds(response.body) : 0.0f;
            if (done) done(Engine::AudioClip::Create(url, seconds));
            co_return;
        }
        // The last attempt's failure is not logged as a retry: it ends the download.
        if (count < totalTry) Engine::Log::Warning("ERROR: {0}", ErrorText(response));
    }
    ServiceDebug::Log("Try to download clip over " + std::to_string(totalTry) + " times");
    if (done) done(nullptr);
}

void ResourcesDownloader::LoadText(const std::string& fileName, const std::string& url, std::function<void(const std::string&)> callback,
                                   std::function<void(long)> downloadFail) {
    ResourcesDownloader* self = Instance();
    const std::string path = (Engine::Application::PersistentDataPath() / (fileName + ".txt")).string();
    self->StartRoutine(self->DownloadText(path, url, std::move(callback), std::move(downloadFail)));
}

Engine::Routine ResourcesDownloader::DownloadText(std::string path, std::string url, std::function<void(const std::string&)> callback,
                                                  std::function<void(long)> downloadFail) {
    Engine::HttpResponse response;
    co_await Fetch(url, {}, response);
    if (Failed(response)) {
        if (downloadFail) downloadFail(response.status);
        co_return;
    }
    if (!Engine::DataFiles::WriteFileAtomic(path, response.body)) {
        Engine::Log::Error("[ResourcesDownloader] {0} could not be written", path);
        // The transfer itself succeeded here, so the code handed over is below 400.
        if (downloadFail) downloadFail(response.status);
        co_return;
    }
    if (callback) callback(path);
}

Engine::Sprite ResourcesDownloader::ConvertTexture2DToSprite(std::shared_ptr<Engine::Texture> texture) {
    Engine::Sprite sprite = Engine::Sprite::FromTexture(std::move(texture));
    sprite.pivot = {0.0f, 0.0f};
    return sprite;
}

// Tests _instance directly, since Instance() would create the singleton just to empty it.
// nextSequence keeps counting, as only the order of its values matters.
void ResourcesDownloader::ResetForTests() {
    currentImageCachedSize = 0;
    Sequence().clear();
    if (_instance) {
        _instance->ImageCached.clear();
        _instance->downloadQueue.clear();
    }
}

}  // namespace Services::HTTP
