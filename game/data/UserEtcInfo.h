#pragma once
#include "engine/storage/JsonRecord.h"

namespace game {

// The auxiliary record, kept in the clear under "EtcUserInfo": the player's settings.
struct UserEtcInfo {
    bool soundOn = true;     // the sound switch
    bool vibrationOn = true; // the vibration switch, where the platform vibrates
    ENGINE_RECORD(soundOn, vibrationOn)
};

} // namespace game
