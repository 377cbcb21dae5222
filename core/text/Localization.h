#pragma once
// Localised texts: string tables with one column per language, and the chosen language.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/DrivoraSingleton.h"
#include "core/base/TextAsset.h"
#include "engine/ui/Event.h"

/// The one localisation manager, placed in the boot scene. Every visible text is looked up by
/// key in the selected language's column; the operations are static and act on the instance.
class Localization : public Vexor::Drivora::Singleton<Localization> {
public:
    /// Placeholder names and their values, applied in order.
    using Placeholders = std::vector<std::pair<std::string, std::string>>;

    /// Preference key that remembers the chosen language code.
    static inline const std::string languagePref = "language";
    /// The language codes the game knows, with their display names.
    static inline const std::map<std::string, std::string> languageIndex = {{"vn", "Việt Nam"}, {"en", "English"}, {"fr", "Français"},
                                                                            {"de", "Deutsch"},  {"es", "Español"}, {"pt", "Português"},
                                                                            {"th", "Thailand"}};
    /// Name of the file in the private data folder that replaces the built-in table.
    static inline const std::string overrideFileName = "language.csv";
    /// The built-in table, relative to the content folder.
    static inline const std::string builtInTablePath = "strings/Localization.csv";

    /// Stores the built-in table and loads: the override file when present, else this table;
    /// then selects the remembered (or first-start) language.
    static void SetLanguageFile(Vexor::Lib::TextAsset file);
    /// SetLanguageFile with the built-in table of the content folder; false (logged) when it
    /// cannot be read, the load then runs on an empty built-in table.
    static bool LoadBuiltInTable();
    /// Merges a table without header row whose columns follow the loaded languages; its texts
    /// replace those already held.
    static void AddLanguageFile(const Vexor::Lib::TextAsset& file);

    /// Selects a column by index; true when it is (or already was) selected.
    static bool SetLanguage(int lang);
    /// Selects a column by code; true when it is (or already was) selected.
    static bool SetLanguage(std::string_view lang);
    /// Index of the remembered language, or on first start of the device's language; -1 when
    /// the table has no such column.
    static int GetSavedLanguage();
    /// Remembers a language code in the preference store.
    static void SaveLanguage(std::string_view lang);
    /// Code of the selected column; empty while none is selected.
    static std::string GetCurrentLanguage();
    /// Index of the selected column, -1 when none.
    static int GetCurrentLanguageIndex();
    /// Position of a code among the loaded languages, -1 when absent.
    static int GetLangIndex(std::string_view lang);
    /// The loaded language codes in column order.
    static std::vector<std::string> GetLanguageList();

    /// Adds a listener told the new language code after each change; 0 when there is no manager.
    static Engine::ListenerId AddOnLanguageChange(std::function<void(const std::string&)> listener);
    /// Removes a listener added with AddOnLanguageChange.
    static void RemoveOnLanguageChange(Engine::ListenerId listener);

    /// The key's text in the selected language, escape sequences resolved when `format`; empty
    /// when the key, the language or the text is missing, or an escape is malformed.
    static std::string GetContentOfKey(std::string_view key, bool format = true);
    /// The same in the language of the given code.
    static std::string GetContentOfKey(std::string_view lang, std::string_view key, bool format);
    /// Guards against ("en", "key") reading as (key, format).
    static std::string GetContentOfKey(std::string_view, const char*) = delete;
    /// The key's text (escapes resolved) with every occurrence of each placeholder name replaced
    /// by its value, pair after pair.
    static std::string GetContentOfKey(std::string_view key, const Placeholders& dicValue);

private:
    void Load();
    void ReadFromFile(std::string_view bytes, bool header, bool update);
    void ReloadTranslate(std::string_view bytes);
    bool Select(int lang);
    std::string Lookup(std::string_view lang, std::string_view key, bool format) const;

    std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> localizationMap;
    std::vector<std::string> languages;
    int currentLanguage = -1;
    Engine::Event<const std::string&> onLanguageChange;
    Vexor::Lib::TextAsset languageFile;
};
