/*
 * Turns the game's moments into motor pulses of set lengths. They all go through Buzz, which reads
 * the saved switch anew for each pulse, so a change made by SetVibrationOn takes effect from the
 * next one.
 */
#include "game/presentation/VibrationManager.h"

#include "engine/platform/Vibration.h"
#include "game/data/UserDataManager.h"

namespace game {

bool VibrationManager::Available() { return engine::Vibration::Available(); }

bool VibrationManager::IsVibrationOn() const { return UserDataManager::instance()->GetUserEtcInfo().vibrationOn; }

void VibrationManager::SetVibrationOn(bool on) {
    // The whole record is copied, changed in one field and written back, so the other settings in
    // it keep their values.
    UserEtcInfo info = UserDataManager::instance()->GetUserEtcInfo();
    info.vibrationOn = on;
    UserDataManager::instance()->SetUserEtcInfo(info);
}

void VibrationManager::Caught() { Buzz(catchMilliseconds); }
void VibrationManager::StepDone() { Buzz(stepMilliseconds); }
void VibrationManager::DayDone() { Buzz(dayMilliseconds); }

void VibrationManager::Buzz(int milliseconds) const {
    if (IsVibrationOn()) engine::Vibration::Vibrate(milliseconds);
}

} // namespace game

void engine::Fields<game::VibrationManager>::Declare(TypeBuilder<game::VibrationManager>& t) {
    t.Field("catchMilliseconds", &game::VibrationManager::catchMilliseconds)
        .Field("stepMilliseconds", &game::VibrationManager::stepMilliseconds)
        .Field("dayMilliseconds", &game::VibrationManager::dayMilliseconds);
}
