#pragma once
// Text labels, measured with the font's fixed metrics.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
/// Whether long lines wrap at the rectangle's width.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Whether lines beyond the rectangle's height are cut.
enum class VerticalWrapMode { Truncate, Overflow };

/// A label. Its preferred size comes from the font metrics: the widest line (tags not counted,
/// size tags scaling their glyphs), and the lines' heights (wrapped at the rectangle's width
/// when wrapping). The sizes are current as soon as the text changes; the layout around the
/// label is rebuilt at the end of the frame (or at Canvas::ForceUpdateCanvases).
class Text : public Graphic, public ILayoutElement {
public:
    /// The text as written, tags included.
    const std::string& GetText() const { return text; }
    /// Sets the text and marks the layout for a rebuild when it changed.
    void SetText(std::string value);
    /// Font whose metrics measure the text.
    const Font& GetFont() const { return font; }
    void SetFont(Font value);
    /// Font size in pixels (default 14); at least 0.
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    /// Line spacing factor (default 1).
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    /// Whether tags are read as markup (default true).
    bool SupportRichText() const { return richText; }
    void SetSupportRichText(bool value);
    /// Where the text sits in the rectangle (default upper left).
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    /// Whether lines wrap at the width (default wrap).
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    /// Whether lines past the height are cut (default truncate).
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value) { verticalOverflow = value; }

    /// The text as shown: tags removed when rich text is on.
    std::string VisibleText() const;
    /// The shown text broken into lines (at new lines, and at the width when wrapping).
    std::vector<std::string> Lines();
    /// Width of the widest unwrapped line (pixels).
    float PreferredWidth() const override;
    /// Height of all lines (pixels), wrapped at the rectangle's width when wrapping.
    float PreferredHeight() const override;

private:
    struct Glyph {
        char32_t code;
        float advance;
        float lineHeight;
    };
    std::vector<Glyph> Glyphs() const;
    std::vector<std::vector<Glyph>> Layout(bool wrap) const;

    std::string text;
    Font font;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace Engine
