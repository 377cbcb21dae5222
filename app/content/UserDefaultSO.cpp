/*
 * Turns a JSON asset into the new-user defaults and answers from them: experience and rewards per
 * level, string tables, and whether a text holds a bad word. The data fills up in stages. FromJson
 * reads the fields and the raw CSV bytes, LoadBadWordAsset must then build badWords before
 * HaveBadWord can find anything, and InitLoadAsync fills LanguageAsset later through a callback.
 * VietnameseSigns serves two helpers: it is the set of letters RemoveSpecialCharacters keeps and
 * the ordered source of the table behind utf8Convert.
 */
#include "app/content/UserDefaultSO.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "app/account/UserDataManager.h"
#include "app/content/AddressableLoader.h"
#include "core/text/CsvFileReader.h"
#include "core/text/Localization.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"

namespace Vexor::Drivora {

// The order matters as well as the content. PlainLetters gives out plain letters by position, so a
// letter added, removed or moved here shifts the later ones unless the run lengths there change
// with it.
const std::string UserDefaultSO::VietnameseSigns =
    "áàạảãâấầậẩẫăắằặẳẵÁÀẠẢÃÂẤẦẬẨẪĂẮẰẶẲẴéèẹẻẽêếềệểễÉÈẸẺẼÊẾỀỆỂỄóòọỏõôốồộổỗơớờợởỡÓÒỌỎÕÔỐỒỘỔỖƠỚỜỢỞỠúùụủũưứừựửữÚÙỤỦŨƯỨỪỰỬỮíìịỉĩÍÌỊỈĨđĐýỳỵỷỹÝỲỴỶ"
    "Ỹ";

namespace {

using Engine::Utf8;
using Vexor::Drivora2::ItemStack;

ItemStack ReadItem(const Engine::Json& json) {
    return ItemStack{Engine::JsonGet<std::int32_t>(json, "i", 0), Engine::JsonGet<std::int64_t>(json, "a", 0)};
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

/// Latin-1 letters with marks and the plain letters they are written on, in the same order.
constexpr std::string_view kLatin1Marked = "ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿ";
// Paired with kLatin1Marked by letter position, so both strings must change together.
constexpr std::u32string_view kLatin1Plain = U"AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyy";

/// The letters of VietnameseSigns and the Latin-1 letters with marks, each with the plain
/// letter it is written on.
const std::unordered_map<char32_t, char32_t>& PlainLetters() {
    static const std::unordered_map<char32_t, char32_t> table = [] {
        // The letters come in runs: 17 a, 17 A, 11 e, 11 E, 17 o, 17 O, 11 u, 11 U, 5 i, 5 I, đ, Đ, 5 y, 5 Y.
        const std::pair<char32_t, int> runs[] = {{U'a', 17}, {U'A', 17}, {U'e', 11}, {U'E', 11}, {U'o', 17}, {U'O', 17}, {U'u', 11},
                                                 {U'U', 11}, {U'i', 5},  {U'I', 5},  {U'd', 1},  {U'D', 1},  {U'y', 5},  {U'Y', 5}};
        const std::u32string signs = Utf8::Decode(UserDefaultSO::VietnameseSigns);
        std::unordered_map<char32_t, char32_t> map;
        std::size_t at = 0;
        // Positions 0 to 16 become a, 17 to 33 become A, and so on: the capital Á at position 17
        // maps to A. The bound on at ends the walk if the runs add up to more than the letters.
        for (const auto& [plain, count] : runs)
            for (int k = 0; k < count && at < signs.size(); ++k) map[signs[at++]] = plain;
        const std::u32string marked = Utf8::Decode(kLatin1Marked);
        // emplace leaves alone a letter that the runs have already mapped, so the Vietnamese table
        // wins where both lists hold a letter, such as é.
        for (std::size_t k = 0; k < marked.size() && k < kLatin1Plain.size(); ++k) map.emplace(marked[k], kLatin1Plain[k]);
        return map;
    }();
    return table;
}

}  // namespace

std::unique_ptr<UserDefaultSO> UserDefaultSO::FromJson(const Engine::Json& json) {
    if (!json.is_object()) return nullptr;
    auto asset = std::make_unique<UserDefaultSO>();
    asset->beginCashes = Engine::JsonGet<std::int64_t>(json, "beginCashes", 0);
    asset->beginDiamonds = Engine::JsonGet<std::int64_t>(json, "beginDiamonds", 0);
    asset->MMR = Engine::JsonGet<std::int32_t>(json, "MMR", 0);
    if (const auto reward = json.find("RewardLoginQID"); reward != json.end()) asset->RewardLoginQID = ReadItem(*reward);
    asset->maxEarnXP = Engine::JsonGet<std::int64_t>(json, "maxEarnXP", 0);
    // Rows keep their file order. The level lookups treat the last one as the end of the table, so
    // the highest level has to come last.
    if (const auto rows = json.find("Array_LevelsXP"); rows != json.end() && rows->is_array())
        for (const Engine::Json& row : *rows)
            asset->Array_LevelsXP.push_back({Engine::JsonGet<std::int32_t>(row, "level", 0),
                                             Engine::JsonGet<std::int64_t>(row, "totalXP", 0),
                                             row.contains("UpLevelReward") ? ReadItem(row["UpLevelReward"]) : ItemStack{}});
    if (const auto columns = json.find("translateImages"); columns != json.end() && columns->is_array())
        for (const Engine::Json& column : *columns) {
            // A column that is not an array still adds an empty entry, so the later columns keep
            // their index. Within a column a name that is not a string is skipped, which moves the
            // following sprites up.
            Vexor::Utilities::TranslateImage images;
            if (column.is_array())
                for (const Engine::Json& name : column)
                    if (name.is_string()) {
                        Engine::Sprite sprite;
                        sprite.name = name.get<std::string>();
                        images.sprites.push_back(std::move(sprite));
                    }
            asset->translateImages.push_back(std::move(images));
        }
    const std::string badWordPath = Engine::JsonGet<std::string>(json, "BadWordAsset", "");
    if (!badWordPath.empty()) {
        if (auto file = Engine::Resources::LoadText(badWordPath)) asset->BadWordAsset = {std::move(file->name), std::move(file->bytes)};
    }
    asset->RefLanguage = Engine::JsonGet<std::string>(json, "RefLanguage", "");
    asset->RefLanguageGC = Engine::JsonGet<std::string>(json, "RefLanguageGC", "");
    return asset;
}

void UserDefaultSO::InitLoadAsync(Action onSuccess, Action onFail) {
    AddressableLoader::LoadAsset<Engine::TextResource>(
        RefLanguage, {},
        [this, onSuccess = std::move(onSuccess)](Engine::ContentHandle handle) {
            // The name and bytes are copied into LanguageAsset before the handle is released. If
            // the asset is gone by now, neither callback runs; if the entry is not a text,
            // onSuccess still does.
            const Engine::TextResource* text = handle.Asset<Engine::TextResource>();
            const bool alive = IsLoaded(this);  // the asset may have been unloaded while the entry loaded
            if (alive) LanguageAsset = text ? std::optional<Vexor::Lib::TextAsset>({text->name, text->bytes}) : std::nullopt;
            AddressableLoader::ReleaseAssetHandle(handle);
            if (alive && onSuccess) onSuccess();
        },
        [onFail = std::move(onFail)](Engine::ContentHandle handle) {
            AddressableLoader::ReleaseAssetHandle(handle);
            if (onFail) onFail();
        });
}

void UserDefaultSO::LoadGCLanguage() {
    // The callbacks hold a copy of the key and not this, so they do not touch the asset if it is
    // unloaded meanwhile.
    AddressableLoader::LoadAsset<Engine::TextResource>(
        RefLanguageGC, {},
        [key = RefLanguageGC](Engine::ContentHandle handle) {
            if (const Engine::TextResource* text = handle.Asset<Engine::TextResource>())
                Localization::AddLanguageFile({text->name, text->bytes});
            else
                Engine::Log::Error("[UserDefaultSO] '{0}' is not a text; no string table added", key);
            AddressableLoader::ReleaseAssetHandle(handle);
        },
        [](Engine::ContentHandle handle) { AddressableLoader::ReleaseAssetHandle(handle); });
}

std::int64_t UserDefaultSO::GetRequireXP(std::int64_t level) const {
    if (level <= 1) return 0;
    if (Array_LevelsXP.empty()) {
        Engine::Log::Error("[UserDefaultSO] the experience table is empty; level {0} needs 0", level);
        return 0;
    }
    for (const UserLevelXP& row : Array_LevelsXP)
        if (row.level == level) return row.totalXP;
    const UserLevelXP& last = Array_LevelsXP.back();
    // With a last row of level 50 and 100000 in total, and maxEarnXP 5000, level 53 needs 100000 +
    // 5000 * 3 = 115000. A level missing inside the table also ends up here, with a negative
    // distance, so the table needs a row for each level from 2 on.
    return last.totalXP + maxEarnXP * (level - last.level);
}

std::optional<Vexor::Drivora2::ItemStack> UserDefaultSO::GetUserLevelUpReward(std::int32_t level) const {
    if (level <= 1) return std::nullopt;
    if (Array_LevelsXP.empty()) {
        Engine::Log::Error("[UserDefaultSO] the experience table is empty; no reward for level {0}", level);
        return std::nullopt;
    }
    for (const UserLevelXP& row : Array_LevelsXP)
        if (row.level == level) return row.UpLevelReward;
    return Array_LevelsXP.back().UpLevelReward;
}

void UserDefaultSO::LoadBadWordAsset() {
    // Cleared first, so a second call replaces the list. Empty cells are stored too, and
    // HaveBadWord skips them.
    badWords = {};
    std::istringstream bytes(BadWordAsset.bytes);
    ReadWriteCsv::CsvFileReader reader(bytes);
    ReadWriteCsv::CsvRow row;
    while (reader.ReadRow(row))
        for (const std::string& field : row) badWords.push_back(field);
    std::sort(badWords.begin(), badWords.end());
}

bool UserDefaultSO::HaveBadWord(std::string_view text) const {
    if (Vexor::Drivora2::UserDataManager::Instance().Profile().location != "Vietnam") return false;
    const std::string_view t = Trim(text);
    const std::string lower = Utf8::ToLower(t);
    // Catches words split by signs: "b-a-d" becomes "bad". Space, "." and "_" survive the filter,
    // so "b.a.d" stays as it is.
    const std::string filtered = RemoveSpecialCharacters(lower);
    for (const std::string& w : badWords) {
        if (w.empty()) continue;
        // The quick test of the first letter is made on the lower-case text, so a capital first
        // letter does not let a word through.
        const std::string firstLower = Utf8::ToLower(std::string_view(w.data(), Utf8::SequenceLength(w, 0)));
        // Filtering just drops letters, so a word whose first letter is absent here cannot be in
        // filtered either.
        if (lower.find(firstLower) == std::string::npos) continue;
        // Matches are substrings, not whole words: the entry "bad" also hits "Badge".
        const std::string wordLower = Utf8::ToLower(w);
        if (t.find(w) != std::string_view::npos || lower.find(wordLower) != std::string::npos ||
            filtered.find(wordLower) != std::string::npos)
            return true;
    }
    return false;
}

std::string UserDefaultSO::RemoveSpecialCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8::SequenceLength(text, i);
        const std::string_view letter = text.substr(i, n);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool ascii = n == 1 && c < 0x80 && (std::isalnum(c) || c == ' ' || c == '.' || c == '_');
        // A longer sequence is looked up whole; in UTF-8 it cannot match by starting in the middle
        // of another letter.
        if (ascii || (n > 1 && VietnameseSigns.find(letter) != std::string::npos)) kept += letter;
        i += n;
    }
    return kept;
}

std::string UserDefaultSO::utf8Convert(std::string_view text) {
    std::u32string plain;
    for (const char32_t cp : Utf8::Decode(text)) {
        if (cp >= 0x300 && cp <= 0x36F) continue;  // a combining mark
        const auto found = PlainLetters().find(cp);
        // "Đức" gives "Duc", and a letter in no table, such as c, passes unchanged. Together with
        // the skip above, é loses its mark whether it is one code point or e followed by U+0301.
        plain += found == PlainLetters().end() ? cp : found->second;
    }
    return Utf8::Encode(plain);
}

}  // namespace Vexor::Drivora
