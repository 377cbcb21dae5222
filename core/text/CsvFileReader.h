#pragma once
// Comma-separated rows: the reader of the string tables and the bad-word list.
#include <istream>
#include <string>
#include <vector>

namespace ReadWriteCsv {

/// The cells of the row last read, in order, and the raw line they came from. One row object
/// is reused for a whole file: each read overwrites its cells and drops those left over.
class CsvRow : public std::vector<std::string> {
public:
    /// The line as read, without its line break.
    std::string LineText;
};

/// Reads UTF-8 text one line per row (a byte-order mark at the start is skipped). Cells are
/// divided by commas and may be quoted; a doubled quote inside quotes is one quote; a cell never
/// spans lines; white space stays part of the cell.
class CsvFileReader {
public:
    /// Reads from `stream`, which must outlive the reader.
    explicit CsvFileReader(std::istream& stream);

    /// Reads the next row into `row`; false at the end of the text or at an empty line.
    bool ReadRow(CsvRow& row);

private:
    bool ReadLine(std::string& line);
    std::istream& stream;
    bool started = false;
};

}  // namespace ReadWriteCsv
