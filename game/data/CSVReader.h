#pragma once
// Reads CSV tables from the packaged data folder: the first line names the columns,
// each later line is a row, and the first line whose first cell is empty ends the table.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/core/ComponentSingleton.h"

namespace game {

class CSVReader : public ComponentSingleton<CSVReader> {
public:
    using Value = std::variant<int, float, std::string>;
    using Row = std::map<std::string, Value>;
    using Rows = std::vector<Row>;
    // Receives the rows, or nothing when the file could not be had.
    using ResultCallback = std::function<void(std::optional<Rows>)>;
    // The manager's loader stays in view beside the reading routine of the same name.
    using ComponentSingleton<CSVReader>::Load;

    enum class Encoding { None, Utf8, Utf7, Utf16, Utf32 };

    // Reads file + ".csv" of the packaged data folder: before returning on desktop, in
    // a later frame on the phone.
    void ReadNew(const std::string& file, ResultCallback result);

    static Rows ParseData(std::string_view fileContent);
    // The byte-order mark at the start of buffer, if any.
    static Encoding GetFileEncoding(std::string_view buffer);
    // UTF-8 after its byte-order mark; EUC-KR in every other case.
    static std::string Decode(std::string_view bytes);
    // The value as text, parsed strictly as a 32-bit integer (3.0 reads as 3).
    static std::optional<int> CellToInt(const Value& value);

    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitCells(std::string_view line);

private:
    engine::Routine Load(std::string path, ResultCallback result);
};

} // namespace game
