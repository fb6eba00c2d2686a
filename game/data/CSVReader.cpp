/*
 * Turns packaged CSV files into rows of typed cells. ReadNew fetches the bytes, at once or through
 * the Load routine, and both ways pass them through Decode and ParseData to the caller's callback.
 * ParseData splits the text into lines and cells, cleans each cell and stores it as an int, a
 * float or text, whichever fits first. Types are chosen cell by cell, so one column can mix them,
 * and CellToInt lets a reader even that out.
 */
#include "game/data/CSVReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/TextDecoding.h"

namespace game {

namespace {

// Optional sign, then decimal digits; the whole text.
std::optional<int> ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    // from_chars accepts no plus sign, so it is taken off first, and a minus straight after it is
    // refused.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    if (digits.empty() || !(digits.front() == '-' || (digits.front() >= '0' && digits.front() <= '9')))
        return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Overflow and leftover characters both fail. ParseData then tries the next type, so
    // "2147483648" ends up a float and "12a" stays text.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Plain decimal notation with "." as the point, an optional exponent; no inf or nan.
std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view body = text;
    if (body.front() == '+') body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    // Looks past one minus sign, so "-.5" goes on while "-inf" and "nan" stop here; strtof would
    // accept both of those.
    const char first = body.front() == '-' && body.size() > 1 ? body[1] : body.front();
    if (!((first >= '0' && first <= '9') || first == '.')) return std::nullopt;
    // strtof, as the web's library has no floating-point from_chars; it would also read
    // hexadecimal, which a cell never means. Spaces cannot slip through: the text starts
    // with a digit, a point or a sign before one, and the whole text must be read.
    if (body.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string digits(body);
    char* end = nullptr;
    // strtof sets errno on a range error but does not reset it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const float value = std::strtof(digits.c_str(), &end);
    if (errno == ERANGE || end != digits.c_str() + digits.size()) return std::nullopt;
    return value;
}

// Strips every quote at either end, not just one pair. The result is a view into the argument,
// which must outlive it.
std::string_view TrimQuotes(std::string_view s) {
    while (!s.empty() && s.front() == '"') s.remove_prefix(1);
    while (!s.empty() && s.back() == '"') s.remove_suffix(1);
    return s;
}

// The two characters \n must become a line break before the other backslashes are dropped, or only
// the letter n would remain. The cell "one\ntwo" in quotes becomes one, a line break, then two.
std::string CleanCell(std::string_view cell) {
    std::string text(TrimQuotes(cell));
    std::string unescaped;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            unescaped += '\n';
            ++i;
        } else {
            unescaped += text[i];
        }
    }
    std::string cleaned;
    for (char c : TrimQuotes(unescaped))
        if (c != '\\') cleaned += c;
    return cleaned;
}

} // namespace

std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
    // At each position: CR LF, then LF CR, then a lone LF or CR.
    std::vector<std::string> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        const bool pair =
            i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        // A pair counts as one break. Taken as two, it would leave an empty line between rows, and
        // ParseData would end the table there.
        i += pair ? 2 : 1;
        start = i;
    }
    // Whatever follows the last break is a line too, so a text ending in a break yields a final
    // empty line and an empty text yields one empty line.
    lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
    // A comma separates cells when an even number of quotes follows it on the line.
    size_t quotesAfter = 0;
    // For 1,"a,b",2 the count starts at 2. The first comma sees 2 and splits, the one inside the
    // quotes sees 1 and does not, and the last sees 0 and splits, giving three cells. Quotes stay
    // in the cells for CleanCell to remove.
    for (char c : line) quotesAfter += c == '"' ? 1 : 0;
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            --quotesAfter;
        else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last cell has no comma after it. An empty line therefore gives one empty cell, never an
    // empty list.
    cells.emplace_back(line.substr(start));
    return cells;
}

CSVReader::Rows CSVReader::ParseData(std::string_view fileContent) {
    const std::vector<std::string> lines = SplitLines(fileContent);
    Rows rows;
    // The column names alone make no table, so the result is empty, which differs from the nullopt
    // a failed read gives.
    if (lines.size() < 2) return rows;
    // Names do not pass through CleanCell, so a lookup must match the first line's text exactly.
    const std::vector<std::string> names = SplitCells(lines[0]);
    for (size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string> cells = SplitCells(lines[l]);
        // Tests the raw cell, before cleaning: a first cell holding just two quotes is not empty
        // here, and its row is kept.
        if (cells.empty() || cells[0].empty()) break;
        Row row;
        // Cells beyond the named columns are dropped, and a short line leaves its last columns out
        // of the Row, so a reader must check that a key exists. Of two columns with the same name,
        // the later one wins.
        for (size_t j = 0; j < names.size() && j < cells.size(); ++j) {
            std::string text = CleanCell(cells[j]);
            // The int test comes first because ParseFloat would take "3" as well. So "3" is an
            // int, "3.0" a float, and an empty cell an empty text.
            if (auto i = ParseInt(text))
                row[names[j]] = *i;
            else if (auto f = ParseFloat(text))
                row[names[j]] = *f;
            else
                row[names[j]] = std::move(text);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<int> CSVReader::CellToInt(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) {
        // A whole number written as a float (3.0) is that int; a fraction is none.
        if (!(std::trunc(*f) == *f) || std::fabs(*f) >= 2147483648.0f) return std::nullopt;
        // Converting a float that does not fit an int is undefined, so the test above has already
        // turned away sizes from 2147483648 up, infinities included. A NaN fails it too, as it
        // does not equal itself.
        return static_cast<int>(*f);
    }
    // Text cells from ParseData have already failed ParseInt and give nullopt here as well.
    return ParseInt(std::get<std::string>(value));
}

CSVReader::Encoding CSVReader::GetFileEncoding(std::string_view b) {
    auto starts = [&](std::initializer_list<unsigned char> mark) {
        if (b.size() < mark.size()) return false;
        size_t i = 0;
        // The bytes are compared as unsigned because char may be signed, and 0xEF would then read
        // as a negative number.
        for (unsigned char m : mark)
            if (static_cast<unsigned char>(b[i++]) != m) return false;
        return true;
    };
    if (starts({0xEF, 0xBB, 0xBF})) return Encoding::Utf8;
    if (starts({0x2B, 0x2F, 0x76})) return Encoding::Utf7;
    if (starts({0x00, 0x00, 0xFE, 0xFF})) return Encoding::Utf32;
    if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF})) return Encoding::Utf16;
    return Encoding::None;
}

std::string CSVReader::Decode(std::string_view bytes) {
    // The three mark bytes are cut off, or they would become part of the first column's name.
    if (GetFileEncoding(bytes) == Encoding::Utf8) return engine::TextDecoding::DecodeUtf8(bytes.substr(3));
    return engine::TextDecoding::DecodeEucKr(bytes);
}

void CSVReader::ReadNew(const std::string& file, ResultCallback result) {
    const std::string path = file + ".csv";
    if (engine::DataFolder::PhoneMode()) {
        // The callback moves into the routine, so this path must return without touching result
        // again.
        StartRoutine(Load(path, std::move(result)));
        return;
    }
    std::optional<std::string> bytes = engine::DataFolder::Read(path);
    if (!bytes) {
        engine::Log::Info("no file " + file);
        result(std::nullopt);
        return;
    }
    result(ParseData(Decode(*bytes)));
}

// Path and callback are taken by value, because ReadNew and its local path are gone by the time
// the routine resumes.
engine::Routine CSVReader::Load(std::string path, ResultCallback result) {
    std::shared_ptr<engine::DataRequest> request = engine::DataFolder::Request(path);
    co_await engine::WaitForRequest(request);
    // The request is read only after the wait. The shared pointer held in the routine keeps it
    // alive until its bytes are parsed.
    if (!request->Error().empty()) {
        result(std::nullopt);
        co_return;
    }
    result(ParseData(Decode(request->Bytes())));
}

} // namespace game
