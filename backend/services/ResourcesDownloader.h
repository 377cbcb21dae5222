#pragma once
// Downloads of images (kept in a bounded in-memory cache), audio clips and text files.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/services/ServiceSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Assets.h"

namespace Services::HTTP {

/// A downloaded resource.
template <typename T>
struct RemoteData {
    std::string url;
    T data;
    /// Bytes downloaded.
    std::int64_t textureSize = 0;
    /// When the entry was made (local time).
    Engine::DateTime created;
};

/// The kind of an audio download.
enum class AudioType { UNKNOWN, WAV, MPEG, OGGVORBIS };

using ImageCallback = std::function<void(const Engine::Sprite&)>;
using AudioCallback = std::function<void(std::shared_ptr<Engine::AudioClip>)>;

/// The downloader; its routines run on the singleton.
class ResourcesDownloader : public ServiceSingleton<ResourcesDownloader> {
public:
    /// Bytes of cached images (evictions subtract what they remove).
    static inline std::uint64_t currentImageCachedSize = 0;
    static constexpr std::uint64_t maxImageCachedSize = 10'000'000;
    /// Audio attempts before giving up.
    static constexpr int totalTry = 200;

    /// The image cache, by URL.
    std::map<std::string, RemoteData<Engine::Sprite>> ImageCached;
    /// Running image downloads, by URL.
    std::map<std::string, Engine::RoutineHandle> downloadQueue;

    /// The image of url: from the cache, by joining a running download, or downloaded (and cached
    /// unless ignoreCache). A failed download calls nobody; those waiting on it stop with it.
    static void LoadImage(const std::string& url, ImageCallback callback, bool ignoreCache = false);
    /// Downloads an audio clip, up to 200 attempts; DoneCallback gets the clip, or nullptr after the last failure.
    static void GETAudioClip(const std::string& url, AudioCallback DoneCallback, AudioType audioType = AudioType::UNKNOWN);
    /// Downloads url into "<fileName>.txt" in the private data folder; callback(path), or downloadFail(HTTP code).
    static void LoadText(const std::string& fileName, const std::string& url, std::function<void(const std::string&)> callback,
                         std::function<void(long)> downloadFail = {});
    /// A picture over the whole texture, pivot at the bottom-left corner.
    static Engine::Sprite ConvertTexture2DToSprite(std::shared_ptr<Engine::Texture> texture);
    /// Removes the oldest cached images until 1,000,000 bytes or more are freed (or none is left).
    void RemoveCachedImage();
    /// Empties the cache and its counter (tests).
    static void ResetForTests();

private:
    Engine::Routine DownloadImage(std::string url, ImageCallback callback, bool ignoreCache);
    Engine::Routine WaitForImage(std::string url, ImageCallback callback);
    Engine::Routine DownloadAudio(std::string url, AudioCallback done, AudioType audioType);
    Engine::Routine DownloadText(std::string path, std::string url, std::function<void(const std::string&)> callback,
                                 std::function<void(long)> downloadFail);
};

}  // namespace Services::HTTP
