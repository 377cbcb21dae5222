/*
 * Feeds text to the CSV reader through string streams and compares the cells, covering quoting,
 * line breaks, a byte order mark and the end of a table. Most tests go through a helper that reads
 * until the reader reports no more rows.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/CsvFileReader.h"

using ReadWriteCsv::CsvFileReader;
using ReadWriteCsv::CsvRow;

namespace {

using Cells = std::vector<std::string>;

// One CsvRow is refilled by each read, so its cells are copied out before the next.
std::vector<Cells> ReadAll(const std::string& text) {
    std::istringstream stream(text);
    CsvFileReader reader(stream);
    CsvRow row;
    std::vector<Cells> rows;
    while (reader.ReadRow(row)) rows.emplace_back(row.begin(), row.end());
    return rows;
}

struct RowCase {
    const char* line;
    Cells cells;
};

TEST(CsvFileReader, SplitsOneLineByTheRowGrammar) {
    // A quote counts only as a cell's first character, and text between the closing quote and the
    // comma is dropped. A comma at the end adds no cell: "a," gives one and "a,," gives two.
    const RowCase cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"key, spaced ,x ", {"key", " spaced ", "x "}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"\"\"\"\"", {"\""}},
        {"\"\",x", {"", "x"}},
        {"\"open, to the end", {"open, to the end"}},
        {"\"closed\"junk,next", {"closed", "next"}},
        {" \"not quoted\",x", {" \"not quoted\"", "x"}},
        {"mid\"quote,x", {"mid\"quote", "x"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {"a,,", {"a", ""}},
        {",", {""}},
        {"Việt Nam,日本", {"Việt Nam", "日本"}},
    };
    for (const RowCase& c : cases) {
        const std::vector<Cells> rows = ReadAll(c.line);
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0], c.cells) << c.line;
    }
}

TEST(CsvFileReader, SkipsByteOrderMarkAndSplitsEveryKindOfLineBreak) {
    // "\r\n" must count as one break, or the empty line between would end the table.
    const std::vector<Cells> rows = ReadAll("\xEF\xBB\xBFkey,en\r\na,1\rb,2\nc,3");
    EXPECT_EQ(rows, (std::vector<Cells>{{"key", "en"}, {"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

TEST(CsvFileReader, KeepsPartialByteOrderMarkAsText) {
    const std::vector<Cells> rows = ReadAll("\xEF\xBBx,y");
    EXPECT_EQ(rows, (std::vector<Cells>{{"\xEF\xBBx", "y"}}));
}

TEST(CsvFileReader, FirstEmptyLineEndsTheTable) {
    // Rows after the empty line are not read, so b,2 is missing.
    EXPECT_EQ(ReadAll("key,en\na,1\n\nb,2\n"), (std::vector<Cells>{{"key", "en"}, {"a", "1"}}));
    EXPECT_EQ(ReadAll("key,en\r\n\r\nb,2"), (std::vector<Cells>{{"key", "en"}}));
    EXPECT_TRUE(ReadAll("").empty());
    EXPECT_TRUE(ReadAll("\xEF\xBB\xBF").empty());
}

TEST(CsvFileReader, ReusedRowDropsCellsOfALongerPreviousRowAndKeepsTheLine) {
    std::istringstream stream("a,b,c\nd\n");
    CsvFileReader reader(stream);
    CsvRow row;
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row.LineText, "a,b,c");
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (Cells{"d"}));
    EXPECT_EQ(row.LineText, "d");
    // The final line break does not produce another row.
    EXPECT_FALSE(reader.ReadRow(row));
}

}  // namespace
