/*
 * Keeps typed key-value preferences in memory and mirrors them to a JSON file in the data folder.
 * Every access goes through Loaded, which reads the file on first use and again whenever the data
 * folder has changed. Each setter or deletion updates the map and then writes the whole store
 * through SaveChange, while Save writes it directly and reports the outcome. Entries carry a type
 * tag, so an int and a float with the same number stay distinct across a reload.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

using Value = std::variant<int, float, std::string>;

// `loadedFrom` is empty until the first load. The transparent comparator lets lookups take a
// string_view without building a string.
struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::optional<std::filesystem::path> loadedFrom;
};

Store& S() {
    static Store store;
    return store;
}

constexpr const char* kFileName = "prefs/preferences.json";

std::filesystem::path FilePath(const std::filesystem::path& dataFolder) { return dataFolder / kFileName; }

// JSON has no NaN or infinity, so those floats are stored as text.
Json FloatToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(v);
}

std::optional<float> FloatFromJson(const Json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // A larger double has no float to convert to: 1e39 is above the float maximum of about
        // 3.4e38, so the entry counts as malformed.
        if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        return std::nullopt;
    }
    if (v == "NaN") return NAN;
    if (v == "Infinity") return INFINITY;
    if (v == "-Infinity") return -INFINITY;
    return std::nullopt;
}

std::optional<Value> ValueFromJson(const Json& entry) {
    const std::string type = JsonGet(entry, "t", "");
    // JsonGet gives "" for an entry that is not an object, but at() throws on a missing key, so
    // both are checked first.
    if (!entry.is_object() || !entry.contains("v")) return std::nullopt;
    const Json& v = entry.at("v");
    if (type == "int") {
        // The marker lies outside the int range, so it cannot hide a valid value. A "v" of 1.5
        // yields the marker, and 3000000000 fails the range check; both are refused.
        constexpr long long missing = std::numeric_limits<long long>::min();
        const long long i = JsonGet<long long>(entry, "v", missing);
        if (i == missing || i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(i));
    }
    if (type == "float") {
        if (const auto f = FloatFromJson(v)) return Value(*f);
        return std::nullopt;
    }
    if (type == "string" && v.is_string()) return Value(v.get<std::string>());
    return std::nullopt;
}

void Load(Store& s, const std::filesystem::path& folder) {
    s.values.clear();
    // Set before reading, so a missing or unreadable file also counts as loaded and is not tried
    // again on every access.
    s.loadedFrom = folder;
    const std::filesystem::path path = FilePath(folder);
    const std::optional<std::string> text = DataFiles::ReadFile(path);
    if (!text) return;
    const std::optional<Json> doc = ParseJson(*text, path.string());
    if (!doc || !doc->is_object()) {
        // ParseJson has already logged a text that is not JSON; this covers valid JSON of another
        // kind, such as an array.
        if (doc) Log::Error("Could not read {0}: expected a JSON object", path.string());
        std::filesystem::path keep = path;
        keep += ".bad";
        // The original text is set aside because a later save replaces the preferences file with
        // the store's contents.
        DataFiles::WriteFileAtomic(keep, *text);
        Log::Error("Preferences start empty; the unreadable file was copied to {0}", keep.string());
        return;
    }
    for (const auto& [key, entry] : doc->items()) {
        if (auto value = ValueFromJson(entry))
            s.values.emplace(key, std::move(*value));
        else
            Log::Error("Preference \"{0}\" in {1} is malformed and was skipped", key, path.string());
    }
}

Store& Loaded() {
    Store& s = S();
    const std::filesystem::path folder = Application::PersistentDataPath();
    if (s.loadedFrom != folder) Load(s, folder);
    return s;
}

template <typename T>
T Get(std::string_view key, T fallback) {
    Store& s = Loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    // The stored type must match exactly: after SetInt, GetFloat on the same key returns its
    // fallback, with no conversion.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

std::string StoreText(const Store& s) {
    Json doc = Json::object();
    for (const auto& [key, value] : s.values) {
        Json entry = Json::object();
        if (const int* i = std::get_if<int>(&value))
            entry = {{"t", "int"}, {"v", *i}};
        else if (const float* f = std::get_if<float>(&value))
            entry = {{"t", "float"}, {"v", FloatToJson(*f)}};
        else
            entry = {{"t", "string"}, {"v", std::get<std::string>(value)}};
        doc[key] = std::move(entry);
    }
    return DumpJson(doc);
}

// A change is written at once; its sync runs in the background like the data folder's other
// batched saves, and a failure is logged there.
void SaveChange() {
    // The batch object has to be in scope during the write below.
    const DataFiles::SaveBatch batch;
    DataFiles::WriteTextInBatch(kFileName, StoreText(Loaded()));
}

void Set(std::string_view key, Value value) {
    // Replaces the old value together with its type, so a key may change from int to string.
    Loaded().values.insert_or_assign(std::string(key), std::move(value));
    SaveChange();
}

}  // namespace

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
int Preferences::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string Preferences::GetString(std::string_view key, std::string_view fallback) { return Get(key, std::string(fallback)); }

bool Preferences::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    const auto it = s.values.find(key);
    // Deleting an absent key writes nothing.
    if (it == s.values.end()) return;
    s.values.erase(it);
    SaveChange();
}

void Preferences::DeleteAll() {
    Loaded().values.clear();
    SaveChange();
}

bool Preferences::Save() {
    Store& s = Loaded();
    // `loadedFrom` is set here, because Loaded has run Load at least once for the current folder.
    return DataFiles::WriteFileAtomic(FilePath(*s.loadedFrom), StoreText(s));
}

void Preferences::ReloadForTests() {
    // Goes to S() and not Loaded(), which could read the file first; the next access loads it
    // afresh.
    S().values.clear();
    S().loadedFrom.reset();
}

}  // namespace Engine
