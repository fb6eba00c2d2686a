/*
 * Loads the day table and answers lookups by day number. Load starts the queued loaders; the rows
 * come back through a callback, OnDayTableRows has them checked and stored, and the countdown in
 * loadCount then releases the finish callback. The rows may arrive before Load returns or in a
 * later frame, so lookups have to wait for finish. A bad table goes to Fail instead, and finish is
 * not called.
 */
#include "game/data/DataManager.h"

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace game {

void DataManager::Load(Callback finish) {
    LoadFinish = std::move(finish);
    loadList.push_back([this] { LoadDayTable(); });
    // Set before the first loader starts, since the rows can arrive inside that call. With one
    // loader the count goes from 1 to 0 within the loop; set afterwards, it would miss the
    // countdown.
    loadCount = static_cast<int>(loadList.size());
    for (size_t i = 0; i < loadList.size(); ++i) loadList[i]();
}

// no must be a day from 1 to MaxDayCount; anything else fails the check.
const DayData& DataManager::GetDayData(int no) const {
    auto it = dayDictionary.find(no);
    DRIFTAWAY_CHECK(it != dayDictionary.end(), "a day the table does not hold");
    return it->second;
}

void DataManager::LoadDayTable() {
    // The callback may run in a later frame, so it holds a Ref and not this; if the manager is
    // gone by then, the rows are dropped.
    engine::Ref<DataManager> self(this);
    CSVReader::instance()->ReadNew(DayTableFile, [self](std::optional<CSVReader::Rows> rows) {
        if (DataManager* manager = self.Get()) manager->OnDayTableRows(std::move(rows));
    });
}

void DataManager::OnDayTableRows(std::optional<CSVReader::Rows> rows) {
    if (!rows) return Fail("the day table could not be read");
    if (auto reason = BuildDayTable(*rows)) return Fail(*reason);
    if (--loadCount == 0) InvokeOnce(LoadFinish);
}

std::optional<std::string> DataManager::BuildDayTable(const CSVReader::Rows& rows) {
    // The old table goes first, so after a returned reason the dictionary may be empty or half
    // filled and must not be played from.
    dayDictionary.clear();
    maxDayCount = 0;
    if (rows.empty()) return "the table holds no days";
    for (size_t r = 0; r < rows.size(); ++r) {
        const CSVReader::Row& row = rows[r];
        // The header is line 1, so data row r stands on line r + 2.
        const std::string where = "line " + std::to_string(r + 2);
        auto cell = [&](const std::string& column, int& out) -> std::optional<std::string> {
            auto it = row.find(column);
            if (it == row.end()) return where + ": no value in column " + column;
            std::optional<int> value = CSVReader::CellToInt(it->second);
            if (!value) return where + ", column " + column + ": not an integer";
            out = *value;
            return std::nullopt;
        };
        int no = 0;
        if (auto error = cell("No", no)) return error;
        DayData day;
        // Column names count from 1 and the array from 0: n = 2 reads Action02, Ref21 and Ref22
        // into DayProgressDatas[1].
        for (int n = 1; n <= 3; ++n) {
            DayProgressData& step = day.DayProgressDatas[n - 1];
            const std::string i = std::to_string(n);
            int action = 0;
            if (auto error = cell("Action0" + i, action)) return error;
            if (auto error = cell("Ref" + i + "1", step.Reference[0])) return error;
            if (auto error = cell("Ref" + i + "2", step.Reference[1])) return error;
            step.ActionType = static_cast<ActionType>(action);
        }
        if (no < 1) return where + ", column No: day numbers start at 1, not " + std::to_string(no);
        // The first row of a day number wins. A repeat is logged and skipped without failing the
        // table, though its cells had to be readable to get this far.
        if (dayDictionary.count(no)) {
            engine::Log::Error("Already contains day number : " + std::to_string(no));
            continue;
        }
        dayDictionary[no] = day;
        if (no > maxDayCount) maxDayCount = no;
    }
    // Rows may come in any order, so gaps show only once all are in: days 1, 2 and 4 give a
    // maxDayCount of 4, and day 3 is reported.
    for (int no = 1; no <= maxDayCount; ++no)
        if (!dayDictionary.count(no))
            return "day numbers must run from 1 to " + std::to_string(maxDayCount) + " without gaps: day " +
                   std::to_string(no) + " is missing";
    return std::nullopt;
}

void DataManager::Fail(const std::string& reason) {
    const std::string message = std::string("bad day table ") + DayTableFile + ".csv: " + reason;
    if (engine::Engine* engine = engine::Engine::Current()) engine->Stop(1, message);
}

} // namespace game
