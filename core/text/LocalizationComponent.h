#pragma once
// Screen components that show localised texts and pictures and refresh on a language change.
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vexor::Utilities {

/// Base of the localisation components: a key, re-applied whenever the language changes while
/// the component is enabled.
class LocalizationComponent : public Engine::Component {
public:
    /// The key looked up; authored.
    std::string key;

    LocalizationComponent() = default;
    /// A copy keeps the key; it listens once it is enabled itself.
    LocalizationComponent(const LocalizationComponent& other) : Engine::Component(other), key(other.key) {}

    /// The key looked up.
    const std::string& GetKey() const { return key; }
    /// Stores the key and re-applies the current language at once.
    void SetKey(std::string val);
    /// The key's text in the current language, escapes resolved.
    std::string GetContentOfKey() const;
    /// Applies the current language.
    void UpdateLangage();

    /// Shows what the key gives in language `lang`.
    virtual void OnChangeLanguage(const std::string& lang) = 0;
    /// Starts listening to language changes.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

private:
    Engine::ListenerId listener = 0;
};

/// Writes its key's text into the label on its object; an empty text (missing key or language)
/// leaves the label's authored text.
class LocalizationText : public LocalizationComponent {
public:
    /// The label on the same object, found when the component is created.
    Engine::Ref<Engine::Text> text;
    /// Resolve escape sequences such as "\n" (default true).
    bool RegexEscape = true;
    /// Told each text written into the label.
    std::function<void(const std::string&)> OnChangeLanguageCallBack;

    void Awake() override;
    void OnEnable() override;
    void OnChangeLanguage(const std::string& lang) override;

private:
    void Apply();
};

/// The pictures of one language column.
struct TranslateImage {
    std::vector<Engine::Sprite> sprites;
};

/// Shows picture `imageIndex` of the current language's column on the image of its object.
class LocalizationImage : public LocalizationComponent {
public:
    /// One entry per language column, in column order; filled at start-up.
    static inline std::vector<TranslateImage> images;

    /// The image on the same object, found when the component is created.
    Engine::Ref<Engine::Image> image;
    /// Which picture of the column; authored.
    int imageIndex = 0;

    using LocalizationComponent::SetKey;
    /// Stores the picture index and re-applies the current language.
    void SetKey(int val);
    /// Replaces the pictures of every language.
    static void SetImage(std::vector<TranslateImage> sprites) { images = std::move(sprites); }

    void Awake() override;
    void OnEnable() override;
    void OnChangeLanguage(const std::string& lang) override;
};

}  // namespace Vexor::Utilities
