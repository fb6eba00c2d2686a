/*
 * Reads the file line by line as one JSON object each and keeps only the stage records; a file
 * that cannot be opened gives an empty list.
 */
#pragma once
// ("Day", "Step") of every "StageRecord" in an analytics events file, in order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

using StageRecordList = std::vector<std::pair<std::string, std::string>>;

inline StageRecordList ReadStageRecords(const std::string& eventsFile) {
    StageRecordList records;
    std::ifstream in(eventsFile);
    for (std::string line; std::getline(in, line);) {
        // Parsing throws on a line that is not JSON, a blank one included.
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] != "StageRecord") continue;
        EXPECT_FALSE(event.contains("valueToSum"));
        records.emplace_back(event["parameters"]["Day"], event["parameters"]["Step"]);
    }
    return records;
}
