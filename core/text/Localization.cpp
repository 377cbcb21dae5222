/*
 * Keeps texts by language code and key, and answers lookups in the current language or a named
 * one. Load empties the tables, fills them from the override file if it can be read or else from
 * the language asset, and then selects the saved or device language. Select is the one place that
 * changes the language afterwards, saves it and tells the listeners. The header row fixes the
 * column order, so a table must be loaded before AddLanguageFile can add rows to it. The static
 * calls check Instance() and return an empty or negative result when there is none.
 */
#include "core/text/Localization.h"

#include <optional>
#include <sstream>

#include "core/base/ContentFolder.h"
#include "core/text/CsvFileReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RichText.h"

namespace {

constexpr std::string_view kNotInit = "Localization did not init";

// Strips ASCII white space from both ends; text made only of white space becomes empty.
std::string Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) return {};
    return std::string(text.substr(begin, text.find_last_not_of(kSpace) - begin + 1));
}

// The code a first start picks from the device's language.
std::string DeviceLanguageCode() {
    // These codes are compared exactly with the table's header, so each must be spelled as the
    // header spells it.
    switch (Engine::Application::SystemLanguage()) {
        case Engine::SystemLanguage::French: return "fr";
        case Engine::SystemLanguage::German: return "de";
        case Engine::SystemLanguage::Portuguese: return "pt";
        case Engine::SystemLanguage::Spanish: return "es";
        case Engine::SystemLanguage::Vietnamese: return "vn";
        default: return "en";
    }
}

// Returns -1 for anything but a hexadecimal digit, which makes Unescape reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Covers ASCII only, so the bytes of a multi-byte UTF-8 character are not word characters and may
// follow a backslash.
bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

void AppendCodePoint(std::string& out, char32_t code) {
    // Each escape is encoded by itself, so two escapes forming a surrogate pair give two
    // replacement characters; characters above U+FFFF have to stand in the table directly.
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // a lone surrogate has no UTF-8 form
    out += Engine::Utf8::Encode(std::u32string(1, code));
}

// Resolves escapes as regular-expression patterns read them; nullopt when one is malformed.
std::optional<std::string> Unescape(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i == text.size()) break;  // a backslash that ends the text is dropped
        const char e = text[i];
        // Inside this switch `continue` moves the outer loop on, so only characters without a case
        // of their own reach the octal and literal handling below.
        switch (e) {
            case 'n': out.push_back('\n'); continue;
            case 'r': out.push_back('\r'); continue;
            case 't': out.push_back('\t'); continue;
            case 'f': out.push_back('\f'); continue;
            case 'v': out.push_back('\v'); continue;
            case 'a': out.push_back('\a'); continue;
            case 'b': out.push_back('\b'); continue;
            case 'e': out.push_back('\x1B'); continue;
            case 'x':
            case 'u': {
                const std::size_t digits = e == 'x' ? 2 : 4;
                // i stands on the letter and is below the size, so the subtraction cannot wrap.
                // For \x41 the digits 4 and 1 build 65, the letter A.
                if (text.size() - i - 1 < digits) return std::nullopt;
                char32_t code = 0;
                for (std::size_t d = 1; d <= digits; ++d) {
                    const int v = HexDigit(text[i + d]);
                    if (v < 0) return std::nullopt;
                    code = code * 16 + static_cast<char32_t>(v);
                }
                // Leaves i on the last digit; the loop's own increment then steps past it.
                i += digits;
                AppendCodePoint(out, code);
                continue;
            }
            case 'c': {
                if (i + 1 == text.size()) return std::nullopt;
                char k = text[i + 1];
                if (k >= 'a' && k <= 'z') k = static_cast<char>(k - 'a' + 'A');
                // Accepts '@' to '_' once lower case is folded, so subtracting '@' yields 0 to 31:
                // \cA gives 1 and \c[ gives 27.
                if (!((k >= 'A' && k <= 'Z') || k == '@' || (k >= '[' && k <= '_'))) return std::nullopt;
                ++i;
                out.push_back(static_cast<char>(k - '@'));
                continue;
            }
            default: break;
        }
        if (e >= '0' && e <= '7') {
            unsigned code = 0;
            std::size_t n = 0;
            while (n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
                code = code * 8 + static_cast<unsigned>(text[i] - '0');
                ++i;
                ++n;
            }
            // The digit loop has already moved past the last digit, so one step back balances the
            // outer increment. \101 gives 65, and the mask below cuts \777 from 511 to 255.
            --i;
            AppendCodePoint(out, code & 0xFF);
            continue;
        }
        // A letter, digit or underscore with no meaning as an escape makes the text malformed,
        // while punctuation such as \. or a doubled backslash yields the character itself.
        if (IsWordChar(e)) return std::nullopt;
        out.push_back(e);  // any other character stands for itself (other bytes of its UTF-8 form follow as text)
    }
    return out;
}

}  // namespace

void Localization::SetLanguageFile(Vexor::Lib::TextAsset file) {
    Localization* self = Instance();
    if (!self) {
        Engine::Log::Error(kNotInit);
        return;
    }
    self->languageFile = std::move(file);
    // Loading happens at once: the old tables are dropped and the language is selected afresh.
    self->Load();
}

bool Localization::LoadBuiltInTable() {
    std::optional<Vexor::Lib::TextAsset> table = Vexor::Lib::ContentFolder::LoadText(builtInTablePath);
    // A missing table is passed on as an empty asset, so Load still runs and may use the override
    // file. The result tells only whether the built-in table was found.
    SetLanguageFile(table ? std::move(*table) : Vexor::Lib::TextAsset{});
    return table.has_value();
}

void Localization::AddLanguageFile(const Vexor::Lib::TextAsset& file) {
    if (Localization* self = Instance()) {
        // Read without a header, so the first row is already data and its columns must follow the
        // order of the loaded languages. Its texts replace existing ones.
        self->ReadFromFile(file.bytes, false, true);
    } else {
        Engine::Log::Error(kNotInit);
    }
}

void Localization::Load() {
    // Reset first, because Select returns early for an index that is already current; without
    // this, a reload that lands on the same index would not notify the listeners.
    currentLanguage = -1;
    languages.clear();
    localizationMap.clear();
    bool readOverride = false;
    if (Engine::DataFiles::Exists(overrideFileName)) {
        if (std::optional<std::string> bytes = Engine::DataFiles::ReadText(overrideFileName)) {
            ReloadTranslate(*bytes);
            readOverride = true;
        } else {
            Engine::Log::Error("[Localization] {0} cannot be read; the built-in table is used", overrideFileName);
        }
    }
    if (!readOverride) ReadFromFile(languageFile.bytes, true, false);
    // If the wanted code is not among the loaded languages the index is -1, no language becomes
    // current, and lookups without a named language return empty text.
    SetLanguage(GetSavedLanguage());
}

// Rebuilds the list that currentLanguage indexes without touching that index; Load resets it
// before this call and selects again after it.
void Localization::ReloadTranslate(std::string_view bytes) {
    languages.clear();
    localizationMap.clear();
    ReadFromFile(bytes, true, false);
}

// Turns rows into map entries: column 0 holds the key and column i the text for languages[i - 1].
// Reading ends at the first empty line, where ReadRow returns false.
void Localization::ReadFromFile(std::string_view bytes, bool header, bool update) {
    std::istringstream stream{std::string(bytes)};
    ReadWriteCsv::CsvFileReader reader(stream);
    ReadWriteCsv::CsvRow row;
    int line = 0;
    while (reader.ReadRow(row)) {
        ++line;
        if (header) {
            header = false;
            for (std::size_t i = 1; i < row.size(); ++i) {
                std::string code = Trim(row[i]);
                // A repeated code keeps its column position; its texts go to the first column's map.
                if (!localizationMap.try_emplace(code).second)
                    Engine::Log::Warning("[Localization] language {0} appears twice in the header", code);
                languages.push_back(std::move(code));
            }
            continue;
        }
        // A row that was read has at least one cell, so the subtraction cannot wrap. With two
        // languages, a row with one text is accepted and leaves the second language without an
        // entry, while a row with three is skipped.
        if (row.size() - 1 > languages.size()) {
            Engine::Log::Warning("[Localization] row {0} (key \"{1}\") holds {2} texts for {3} languages; skipped: {4}", line, Trim(row[0]),
                                 row.size() - 1, languages.size(), row.LineText);
            continue;
        }
        const std::string key = Trim(row[0]);
        for (std::size_t i = 1; i < row.size(); ++i) {
            auto& texts = localizationMap[languages[i - 1]];
            // When updating, the last text for a key wins; otherwise the first one stays and later
            // duplicates are ignored. Keys are trimmed but texts keep their white space.
            if (update) {
                texts[key] = row[i];
            } else {
                texts.try_emplace(key, row[i]);
            }
        }
    }
}

bool Localization::SetLanguage(int lang) {
    Localization* self = Instance();
    if (!self) {
        Engine::Log::Info(kNotInit);
        return false;
    }
    return self->Select(lang);
}

bool Localization::SetLanguage(std::string_view lang) {
    Localization* self = Instance();
    if (!self) {
        Engine::Log::Info(kNotInit);
        return false;
    }
    const int index = GetLangIndex(lang);
    return index >= 0 && self->Select(index);
}

bool Localization::Select(int lang) {
    if (lang < 0) return false;
    // Choosing the current language again succeeds without saving it or calling the listeners.
    if (lang == currentLanguage) return true;
    if (static_cast<std::size_t>(lang) >= languages.size()) {
        Engine::Log::Warning("[Localization] no language at index {0} ({1} loaded)", lang, languages.size());
        return false;
    }
    currentLanguage = lang;
    // A copy, so the code handed to the listeners stays valid even if one of them reloads the
    // tables.
    const std::string code = languages[static_cast<std::size_t>(lang)];
    SaveLanguage(code);
    // Comes last, so listeners already find the new language current and saved.
    onLanguageChange.Invoke(code);
    return true;
}

int Localization::GetSavedLanguage() {
    // The device's language counts only until a code has been saved, which Select does on its
    // first success.
    const std::string code =
        Engine::Preferences::HasKey(languagePref) ? Engine::Preferences::GetString(languagePref) : DeviceLanguageCode();
    return GetLangIndex(code);
}

void Localization::SaveLanguage(std::string_view lang) { Engine::Preferences::SetString(languagePref, lang); }

std::string Localization::GetCurrentLanguage() {
    const Localization* self = Instance();
    if (!self || self->currentLanguage < 0) return {};
    return self->languages[static_cast<std::size_t>(self->currentLanguage)];
}

int Localization::GetCurrentLanguageIndex() {
    const Localization* self = Instance();
    return self ? self->currentLanguage : -1;
}

int Localization::GetLangIndex(std::string_view lang) {
    const Localization* self = Instance();
    if (!self) return -1;
    // Compares exactly, case included; a code repeated in the header resolves to its first column.
    for (std::size_t i = 0; i < self->languages.size(); ++i)
        if (self->languages[i] == lang) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Localization::GetLanguageList() {
    const Localization* self = Instance();
    return self ? self->languages : std::vector<std::string>{};
}

Engine::ListenerId Localization::AddOnLanguageChange(std::function<void(const std::string&)> listener) {
    Localization* self = Instance();
    if (!self) {
        Engine::Log::Info(kNotInit);
        return 0;
    }
    return self->onLanguageChange.AddListener(std::move(listener));
}

void Localization::RemoveOnLanguageChange(Engine::ListenerId listener) {
    if (Localization* self = Instance()) self->onLanguageChange.RemoveListener(listener);
}

// An unknown language, an unknown key and a text with a malformed escape all give an empty string,
// so the result does not tell them apart.
std::string Localization::Lookup(std::string_view lang, std::string_view key, bool format) const {
    const auto texts = localizationMap.find(lang);
    if (texts == localizationMap.end()) return {};
    const auto text = texts->second.find(std::string(key));
    if (text == texts->second.end()) return {};
    if (!format) return text->second;
    return Unescape(text->second).value_or(std::string());
}

std::string Localization::GetContentOfKey(std::string_view key, bool format) {
    const Localization* self = Instance();
    if (!self) {
        Engine::Log::Error(kNotInit);
        return {};
    }
    // Checked before indexing, since -1 means that no language is selected.
    if (key.empty() || self->currentLanguage < 0) return {};
    return self->Lookup(self->languages[static_cast<std::size_t>(self->currentLanguage)], key, format);
}

std::string Localization::GetContentOfKey(std::string_view lang, std::string_view key, bool format) {
    const Localization* self = Instance();
    if (!self) {
        Engine::Log::Error(kNotInit);
        return {};
    }
    if (key.empty()) return {};
    // Uses the named language directly, so it works even when no language is current.
    return self->Lookup(lang, key, format);
}

// Replaces each name wherever it occurs in the unescaped text, one placeholder after another, so a
// later name is also replaced inside values inserted earlier.
std::string Localization::GetContentOfKey(std::string_view key, const Placeholders& dicValue) {
    std::string text = GetContentOfKey(key, true);
    for (const auto& [name, value] : dicValue) {
        // An empty name would match at every position without moving forward, and the loop below
        // would never end.
        if (name.empty()) continue;
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, from)) {
            out.append(text, from, at - from).append(value);
            // Continues after the match in the old text, so a value that contains its own name is
            // not expanded again. In "{n}: {n}" the matches are at 0 and 5, and `from` becomes 3
            // and then 8.
            from = at + name.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}
