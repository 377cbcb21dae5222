#pragma once
// Tag names kept once each: tags compare by identity instead of by their text.
#include <string>
#include <string_view>

namespace Engine {

/// A tag's text, kept once for every tag with the same text: two tag names are equal exactly
/// when they name the same kept text, so comparing them reads no characters.
class TagName {
public:
    /// The tag of a new object, "Untagged".
    TagName();
    TagName(std::string_view text);
    TagName(const char* text) : TagName(std::string_view(text)) {}
    TagName(const std::string& text) : TagName(std::string_view(text)) {}

    /// The text, kept for as long as the program runs.
    const std::string& Text() const { return *text; }

    friend bool operator==(TagName a, TagName b) { return a.text == b.text; }
    friend bool operator==(TagName a, std::string_view b) { return *a.text == b; }
    friend bool operator==(TagName a, const char* b) { return *a.text == b; }
    friend bool operator==(TagName a, const std::string& b) { return *a.text == b; }

private:
    const std::string* text;
};

}  // namespace Engine
