#pragma once
// The phone's vibration motor: in a phone's browser the page's vibrate call. A desktop
// has none, nor has a browser without a touch screen.
namespace engine {

struct Vibration {
    static bool Available();
    // Buzzes for that many milliseconds; nothing where there is no motor.
    static void Vibrate(int milliseconds);
};

} // namespace engine
