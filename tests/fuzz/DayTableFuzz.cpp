// The day table as the game reads it: the bytes decoded (UTF-8 after a byte-order mark,
// EUC-KR otherwise), split into rows and built into days.
#include "FuzzSupport.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpGame();
    static engine::Engine engine;
    engine::Log::Capture quiet;
    const game::CSVReader::Rows rows = game::CSVReader::ParseData(game::CSVReader::Decode(fuzz::Text(data, size)));
    game::DataManager& manager = *game::DataManager::instance();
    if (!manager.BuildDayTable(rows))
        for (int day = 1; day <= manager.MaxDayCount(); ++day) manager.GetDayData(day);
    return 0;
}
