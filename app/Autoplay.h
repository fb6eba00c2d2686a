#pragma once
// The built-in player of --autoplay: it plays through the touch screen, as a person
// would, by touching the sea just beyond a floating object of the kind the day asks
// for, so that the ripple pushes the object towards the castaway.
#include "engine/scene/Component.h"

namespace app {

class Autoplay : public engine::Component {
public:
    void Update() override;

    float touchInterval = 0.5f; // seconds between two taps
    float touchOffset = 2.0f;   // world units beyond the object, away from the castaway
    float reach = 10.0f;        // objects farther than this from the castaway are left alone

private:
    void Tap();

    float wait = 1.0f;
    bool fingerDown = false;
};

} // namespace app
