/*
 * Checks how rich text is parsed, measured, wrapped and cut. The label tests lean on a font whose
 * glyphs are half the font size wide and whose lines are 1.2 times as tall, so a size is a count
 * of characters and lines. The RichText tests need no label and compare strings and runs directly.
 * Both hold to one rule: markup that is not understood stays in the text as written.
 */
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class TextTest : public UiTest {
protected:
    // The label is a reference, so it must be bound here, before the body runs; the object tree
    // owns the component.
    TextTest() : label(Place(MakeCanvas().GetGameObject(), "Label", {0.0f, 0.0f}, {200.0f, 50.0f}).GetGameObject().AddComponent<Text>()) {
        label.SetFontSize(20);  // glyphs 10 px wide, lines 24 px tall
    }
    Text& label;
};

}  // namespace

TEST_F(TextTest, RichTextWidthIgnoresTheTags) {
    struct Case {
        const char* text;
        float width;
    };
    // Each visible glyph at size 20 adds 10, and the widest line decides: in the last case
    // \"lines!\" gives 60 and \"two\" plays no part. The unmatched closing tag adds its own 4
    // glyphs to \"ab\".
    const Case cases[] = {
        {"Hello", 50.0f},
        {"<color=#FF0000>Hello</color>", 50.0f},
        {"<b>He</b><i>llo</i>", 50.0f},
        {"<color=red><b>He</b>llo</color>", 50.0f},
        {"He<size=40>ll</size>o", 70.0f},  // the two glyphs in the size tag are twice as wide
        {"a<unknown>b", 110.0f},           // not markup: shown as written
        {"<b>ab</i>", 60.0f},              // a closing tag that does not match stays text
        {"two\nlines!", 60.0f},
    };
    for (const Case& c : cases) {
        label.SetText(c.text);
        EXPECT_FLOAT_EQ(label.PreferredWidth(), c.width) << c.text;
    }
    label.SetSupportRichText(false);
    label.SetText("<b>ab</b>");
    // With markup off, all 9 characters count.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 90.0f);
}

TEST_F(TextTest, PreferredHeightCountsLinesWrappedAtTheWidth) {
    label.SetText("one two three four");  // 180 px unwrapped in a 200 px label
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 24.0f);
    label.GetRectTransform().SetSizeDelta({90.0f, 50.0f});
    // 90 px hold 9 glyphs. \"one two\" takes 7, while \"three four\" would need 10 and is broken.
    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"one two", "three", "four"}));
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 72.0f);
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 180.0f);  // unwrapped
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 24.0f);
    label.SetText("<size=40>big</size>\nsmall");
    // Each line is as tall as its largest glyphs ask: 48 at size 40, then 24.
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 48.0f + 24.0f);
    label.SetText("");
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 0.0f);
}

TEST_F(TextTest, ANoParseRegionShowsItsTagsAsText) {
    const std::string text = "<color=#00FB81>Ann</color>: <noparse><size=99>big</size></noparse>!";
    EXPECT_EQ(RichText::StripTags(text), "Ann: <size=99>big</size>!");
    const auto runs = RichText::Parse(text);
    // The runs are \"Ann\", \": \", the protected region and \"!\".
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[2].text, "<size=99>big</size>");
    EXPECT_FALSE(runs[2].size.has_value());
    EXPECT_FALSE(runs[2].color.has_value());
    // \"Ann: \" uses 5 of the 9 visible characters and 4 are left for the region, whose shown tags
    // count like other text. The region is closed again, so the cut piece would still be read the
    // same way.
    EXPECT_EQ(RichText::Truncate(text, 9), "<color=#00FB81>Ann</color>: <noparse><siz</noparse>");
    EXPECT_EQ(RichText::StripTags("<noparse><b>"), "<b>");  // an unclosed region runs to the end
}

TEST_F(TextTest, TruncateKeepsTagsAndClosesThoseStillOpen) {
    const std::string text = "<color=#00FF00>Gold <b>x</b>5</color>!";
    EXPECT_EQ(RichText::StripTags(text), "Gold x5!");
    EXPECT_EQ(RichText::VisibleLength(text), 8);
    EXPECT_EQ(RichText::Truncate(text, 0), "");
    EXPECT_EQ(RichText::Truncate(text, 2), "<color=#00FF00>Go</color>");
    // The bold tag is closed by the text itself and the colour by the cut, so no tag is closed
    // twice.
    EXPECT_EQ(RichText::Truncate(text, 6), "<color=#00FF00>Gold <b>x</b></color>");
    EXPECT_EQ(RichText::Truncate(text, 8), text);
    // The length counts characters, not bytes: each of these two letters takes two bytes in UTF-8.
    EXPECT_EQ(RichText::Truncate("Đường", 2), "Đư");

    const auto runs = RichText::Parse("a<color=#FF000080>b<size=30>c</size></color>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].color.has_value());
    ASSERT_TRUE(runs[1].color.has_value());
    // The last two of eight hex digits are the opacity: 80 is 128 of 255.
    EXPECT_NEAR(runs[1].color->a, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(runs[2].size, 30.0f);
    // The inner size tag changes only the size; the colour around it carries on.
    EXPECT_EQ(runs[2].color, runs[1].color);
    EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
}

TEST_F(TextTest, LayoutAroundATextIsRebuiltAtTheEndOfTheFrame) {
    auto& fitter = label.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    label.SetText("Twelve chars");
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 120.0f);                  // measured at once
    // The empty label was fitted to no width in the frame before, and setting the text does not
    // resize it yet.
    EXPECT_FLOAT_EQ(label.GetRectTransform().GetRect().width, 0.0f);  // laid out at the end of the frame
    Frames(1);
    EXPECT_FLOAT_EQ(label.GetRectTransform().GetRect().width, 120.0f);
}

TEST_F(TextTest, MalformedMarkupAndBytesAreShownAsText) {
    // Texts from the backend may hold anything; each is measured and cut without loss.
    const std::string cases[] = {
        "<",
        "<<b>>",
        "</b>",
        "<size=>x",
        "<size=-3>x",
        "<size=1e40>x",
        "<color=>x",
        "<color=#12>x</color>",
        "<b><i>x</b></i>",
        "\xE2\x82<b>\xA9",
        "\xC3",
        "\xFF\xFE",
        "a<size=20",
        "<color=\"red\">q</color>",
    };
    for (const std::string& s : cases) {
        const int visible = RichText::VisibleLength(s);
        // Cutting at the full visible length must lose nothing, however broken the markup or the
        // bytes.
        EXPECT_EQ(RichText::StripTags(RichText::Truncate(s, visible)), RichText::StripTags(s)) << s;
        label.SetText(s);
        // The comparison also fails for a value that is not a number.
        EXPECT_GE(label.PreferredWidth(), 0.0f);
        EXPECT_GE(label.PreferredHeight(), 0.0f);
    }
    // The closing bold tag comes while the italic one is innermost, so it is shown; the closing
    // italic tag then matches and disappears.
    EXPECT_EQ(RichText::StripTags("<b><i>x</b></i>"), "x</b>");  // a closing tag out of order stays text
    // A lead byte without its continuation decodes to one replacement character.
    EXPECT_EQ(Utf8::Decode("\xC3"), std::u32string(U"\uFFFD"));
}
