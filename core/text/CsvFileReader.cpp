/*
 * Splits a character stream into lines and each line into cells, filling a row object that the
 * caller passes in again for each read. ReadRow takes one line from ReadLine and walks it from
 * comma to comma. Since an empty line returns false just as the end does, a loop over ReadRow
 * stops at the first blank line.
 */
#include "core/text/CsvFileReader.h"

#include <string_view>

namespace ReadWriteCsv {

CsvFileReader::CsvFileReader(std::istream& stream) : stream(stream) {}

bool CsvFileReader::ReadLine(std::string& line) {
    line.clear();
    if (!started) {
        started = true;
        static constexpr std::string_view kBom = "\xEF\xBB\xBF";
        std::size_t matched = 0;
        // peek returns a byte as 0 to 255, so the mark's bytes are cast to unsigned char; a signed
        // char would be negative and never match.
        while (matched < kBom.size() && stream.peek() == static_cast<unsigned char>(kBom[matched])) {
            stream.get();
            ++matched;
        }
        if (matched < kBom.size()) line.assign(kBom.substr(0, matched));  // a partial mark is ordinary text
    }
    bool any = !line.empty();
    // Line feed, carriage return or the pair ends a line; a last line without a break still counts
    // through `any`.
    for (int c = stream.get(); c != std::char_traits<char>::eof(); c = stream.get()) {
        any = true;
        if (c == '\n') return true;
        if (c == '\r') {
            if (stream.peek() == '\n') stream.get();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return any;
}

bool CsvFileReader::ReadRow(CsvRow& row) {
    std::string& line = row.LineText;
    if (!ReadLine(line) || line.empty()) return false;

    std::size_t count = 0;
    std::size_t pos = 0;
    const std::size_t length = line.size();
    std::string cell;
    while (pos < length) {
        cell.clear();
        if (line[pos] == '"') {
            ++pos;
            while (pos < length) {
                if (line[pos] == '"') {
                    if (pos + 1 < length && line[pos + 1] == '"') {
                        cell.push_back('"');
                        pos += 2;
                        continue;
                    }
                    break;  // the closing quote
                }
                cell.push_back(line[pos++]);
            }
        } else {
            const std::size_t end = line.find(',', pos);
            cell.assign(line, pos, end == std::string::npos ? std::string::npos : end - pos);
        }
        if (count < row.size()) {
            row[count] = cell;
        } else {
            row.push_back(cell);
        }
        ++count;
        // Whatever lies between a closing quote and the next comma is dropped.
        const std::size_t comma = line.find(',', pos);
        // For a quoted cell the search starts at its closing quote, so commas inside are passed
        // over. The line "a,b," gives two cells, because nothing follows the last comma.
        pos = comma == std::string::npos ? length : comma + 1;
    }
    row.resize(count);
    return count > 0;
}

}  // namespace ReadWriteCsv
