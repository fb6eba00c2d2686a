#pragma once
#include "game/world/NormalObject.h"

namespace game {

// A floating object: drifts, takes pushes with a speed limit, shrinks away when collected.
class FlowObject : public NormalObject {
public:
    // Entry 0 is the starting velocity; the spin about the vertical axis is random.
    void Initialize(const ParameterList& parameters) override;
    // A continuous force; a body already faster than maxSpeed is slowed to it first.
    void AddForce(Vec3 force);
    // Makes it uncollectable and shrinks it away; callback runs when the shrink ends.
    void Get(Callback callback);
    bool EnableGet() const { return enableGet; }
    // No longer collectable, without the shrink: a log on its way into the panel.
    void DisableGet() { enableGet = false; }
    float MaxSpeed() const { return maxSpeed; }

private:
    friend struct engine::Fields<FlowObject>;
    float maxSpeed = 5.0f; // world units a second
    bool enableGet = false;
};

} // namespace game

template <> struct engine::Fields<game::FlowObject> { static void Declare(TypeBuilder<game::FlowObject>& type); };
