#pragma once
#include "engine/storage/JsonRecord.h"

namespace game {

// The player's game record, kept enciphered under "GameData".
struct UserData {
    int currentStageNo = 0; // never below 1 after a load
    ENGINE_RECORD(currentStageNo)
};

} // namespace game
