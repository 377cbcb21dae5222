/*
 * Measures a label and breaks it into lines. Glyphs turns the text into characters with an advance
 * and a line height, Layout groups these into lines, and the line and size queries read their
 * answers from that. No result is cached, so a query uses the text, font and rectangle as they are
 * at the call.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    SetLayoutDirty();
}

void Text::SetFont(Font value) {
    font = std::move(value);
    SetLayoutDirty();
}

void Text::SetFontSize(int value) {
    fontSize = value < 0 ? 0 : value;
    SetLayoutDirty();
}

void Text::SetLineSpacing(float value) {
    lineSpacing = value;
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool value) {
    richText = value;
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    horizontalOverflow = value;
    SetLayoutDirty();
}

std::string Text::VisibleText() const { return richText ? RichText::StripTags(text) : text; }

std::vector<Text::Glyph> Text::Glyphs() const {
    std::vector<Glyph> glyphs;
    const auto add = [&](std::string_view chunk, float size) {
        // A new line gets no advance because it only ends a line in Layout.
        for (char32_t c : Utf8::Decode(chunk)) glyphs.push_back({c, c == U'\n' ? 0.0f : font.Advance(c, size), font.LineHeight(size)});
    };
    const float size = static_cast<float>(fontSize);
    if (!richText) {
        add(text, size);
        return glyphs;
    }
    // A run without a size of its own falls back to the label's font size.
    for (const RichRun& run : RichText::Parse(text)) add(run.text, run.size.value_or(size));
    return glyphs;
}

std::vector<std::vector<Text::Glyph>> Text::Layout(bool wrap) const {
    // Starts with one line, so even text that yields no glyphs has a line, and a new line at the
    // end adds an empty one.
    std::vector<std::vector<Text::Glyph>> lines(1);
    // Wrapping reads the rectangle's current width, so the width must be settled before a wrapped
    // height is asked for.
    const float width = wrap ? GetRectTransform().GetRect().width : 0.0f;
    float lineWidth = 0.0f;
    for (const Glyph& g : Glyphs()) {
        if (g.code == U'\n') {
            lines.emplace_back();
            lineWidth = 0.0f;
            continue;
        }
        auto& line = lines.back();
        // A line takes at least one glyph, however narrow the rectangle. Spaces never cause a
        // break and may hang past the edge, and the small tolerance absorbs rounding in the summed
        // advances.
        if (wrap && !line.empty() && lineWidth + g.advance > width + 1e-3f && g.code != U' ') {
            // Break after the last space of the line when there is one, else before this glyph.
            std::size_t cut = line.size();
            for (std::size_t i = line.size(); i-- > 0;)
                if (line[i].code == U' ') {
                    cut = i;
                    break;
                }
            std::vector<Glyph> carried;
            if (cut < line.size()) {
                // The space at the cut is dropped and what follows moves down. With advances of 10
                // and a width of 50, the last b of "aa bbb" would reach 60, so the line becomes
                // "aa" and "bb" is carried to be joined by that b.
                carried.assign(line.begin() + static_cast<std::ptrdiff_t>(cut) + 1, line.end());
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            }
            lines.push_back(std::move(carried));
            lineWidth = 0.0f;
            for (const Glyph& c : lines.back()) lineWidth += c.advance;
        }
        // Uses lines.back() again because adding a line may have moved the vector's storage and
        // left `line` dangling.
        lines.back().push_back(g);
        lineWidth += g.advance;
    }
    return lines;
}

std::vector<std::string> Text::Lines() {
    std::vector<std::string> out;
    if (text.empty()) return out;
    for (const auto& line : Layout(horizontalOverflow == HorizontalWrapMode::Wrap)) {
        std::u32string s;
        for (const Glyph& g : line) s.push_back(g.code);
        out.push_back(Utf8::Encode(s));
    }
    return out;
}

float Text::PreferredWidth() const {
    if (text.empty()) return 0.0f;
    float widest = 0.0f;
    for (const auto& line : Layout(false)) {
        float w = 0.0f;
        for (const Glyph& g : line) w += g.advance;
        widest = Mathf::Max(widest, w);
    }
    return widest;
}

float Text::PreferredHeight() const {
    if (text.empty()) return 0.0f;
    float height = 0.0f;
    for (const auto& line : Layout(horizontalOverflow == HorizontalWrapMode::Wrap)) {
        // An empty line has no glyph to measure, so it takes the height of the label's own font
        // size; other lines are as high as their tallest glyph.
        float h = font.LineHeight(static_cast<float>(fontSize));
        if (!line.empty()) {
            h = 0.0f;
            for (const Glyph& g : line) h = Mathf::Max(h, g.lineHeight);
        }
        height += h * lineSpacing;
    }
    return height;
}

}  // namespace Engine
