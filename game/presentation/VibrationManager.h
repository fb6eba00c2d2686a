#pragma once
// The phone's buzz at the moments that matter (a catch, a step done, a day done), where the
// platform has a vibration motor, and its switch, kept in the saved data.
#include "game/core/ComponentSingleton.h"

namespace game {

class VibrationManager : public ComponentSingleton<VibrationManager> {
public:
    // Whether the platform can vibrate at all; the switch shows only then.
    static bool Available();

    bool IsVibrationOn() const;
    // Saves the setting.
    void SetVibrationOn(bool on);

    void Caught();
    void StepDone();
    void DayDone();

private:
    friend struct engine::Fields<VibrationManager>;
    void Buzz(int milliseconds) const;

    int catchMilliseconds = 15; // the tick as the castaway catches an object
    int stepMilliseconds = 30;  // the buzz at a step done
    int dayMilliseconds = 120;  // the buzz as the day's popup opens
};

} // namespace game

template <> struct engine::Fields<game::VibrationManager> {
    static void Declare(TypeBuilder<game::VibrationManager>& type);
};
