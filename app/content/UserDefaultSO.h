#pragma once
// The new-user defaults: rating, the player experience table with its rewards, the language
// assets and the bad-word filter.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ItemStack.h"
#include "core/base/DataAsset.h"
#include "core/base/TextAsset.h"
#include "core/text/LocalizationComponent.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora {

/// One row of the player experience table.
struct UserLevelXP {
    std::int32_t level = 0;
    /// Total experience needed to reach the level.
    std::int64_t totalXP = 0;
    Vexor::Drivora2::ItemStack UpLevelReward;
};

/// The new-user defaults asset.
class UserDefaultSO : public Vexor::Lib::DataAsset {
public:
    using Action = std::function<void()>;

    /// Letters that the name filter keeps besides ASCII letters and digits (134 letters).
    static const std::string VietnameseSigns;
    /// Reader name of the asset in content files.
    static constexpr const char* kTypeName = "UserDefaultSO";

    std::int64_t beginCashes = 0;
    std::int64_t beginDiamonds = 0;
    /// Rating of a new local profile.
    std::int32_t MMR = 0;
    Vexor::Drivora2::ItemStack RewardLoginQID;
    /// Experience per level beyond the table.
    std::int64_t maxEarnXP = 0;
    std::vector<UserLevelXP> Array_LevelsXP;
    /// Localised pictures, one entry per language column.
    std::vector<Vexor::Utilities::TranslateImage> translateImages;
    /// The bad-word list (CSV).
    Vexor::Lib::TextAsset BadWordAsset;
    /// The string table, once InitLoadAsync has loaded it (none when the loaded entry is not a text).
    std::optional<Vexor::Lib::TextAsset> LanguageAsset;
    /// Content keys of the string table and of the table added when the servers are listed.
    std::string RefLanguage;
    std::string RefLanguageGC;
    /// The bad words, built by LoadBadWordAsset.
    std::vector<std::string> badWords;

    /// Reads the asset from JSON: the fields by name; "BadWordAsset" is the path of a CSV file
    /// under the content folder, and "translateImages" lists the sprite names of each column.
    static std::unique_ptr<UserDefaultSO> FromJson(const Engine::Json& json);

    /// Loads the text entry RefLanguage into LanguageAsset, then onSuccess; a failed load calls onFail.
    void InitLoadAsync(Action onSuccess, Action onFail);
    /// Loads the text entry RefLanguageGC and adds it to the string tables; a failure is ignored.
    void LoadGCLanguage();
    /// Total experience needed to reach `level`: 0 up to level 1, the table's row of that level,
    /// else the last row's total plus maxEarnXP per level beyond it. An empty table logs an error and gives 0.
    std::int64_t GetRequireXP(std::int64_t level) const;
    /// The reward of reaching `level`: none up to level 1, the row of that level, else the last
    /// row's. An empty table logs an error and gives none.
    std::optional<Vexor::Drivora2::ItemStack> GetUserLevelUpReward(std::int32_t level) const;
    /// Rebuilds badWords from every cell of BadWordAsset, sorted.
    void LoadBadWordAsset();
    /// True when the text holds a bad word, only while the profile's location is "Vietnam".
    bool HaveBadWord(std::string_view text) const;
    /// Keeps ASCII letters, digits, " ", "." and "_" and the letters of VietnameseSigns.
    static std::string RemoveSpecialCharacters(std::string_view text);
    /// The text without its letters' marks ("Đ" and "đ" become "D" and "d").
    static std::string utf8Convert(std::string_view text);
};

}  // namespace Vexor::Drivora
