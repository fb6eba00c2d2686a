#pragma once
// Keeps the day table: the days of the game, each of three progress steps, by day number.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ComponentSingleton.h"
#include "game/data/CSVReader.h"
#include "game/data/DayData.h"

namespace game {

class DataManager : public ComponentSingleton<DataManager> {
public:
    static constexpr const char* DayTableFile = "Table/Table_Day";

    // Reads the day table, then calls finish once. A table the game cannot play (no
    // file, no days, a missing column, a cell that is not an integer, day numbers with
    // a gap) stops the program with the file, row and column instead.
    void Load(Callback finish) override;
    // The record of a stored day number.
    const DayData& GetDayData(int no) const;
    int MaxDayCount() const { return maxDayCount; }

    // Builds the table from parsed rows; returns the reason when the rows are unusable.
    std::optional<std::string> BuildDayTable(const CSVReader::Rows& rows);

private:
    void LoadDayTable();
    void OnDayTableRows(std::optional<CSVReader::Rows> rows);
    void Fail(const std::string& reason);

    int loadCount = 0;
    Callback LoadFinish;
    std::vector<Callback> loadList;
    std::map<int, DayData> dayDictionary;
    int maxDayCount = 0;
};

} // namespace game
