#pragma once
#include "engine/storage/JsonRecord.h"

namespace game {

// The auxiliary record, kept in the clear under "EtcUserInfo"; it has no fields yet.
struct UserEtcInfo {
    ENGINE_RECORD()
};

} // namespace game
