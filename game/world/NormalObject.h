#pragma once
// The base of every object of the sea and the island: its kind and its rigid body.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"
#include "game/data/DayData.h"

namespace engine {
class RigidBody;
}

namespace game {

class NormalObject : public engine::Component {
public:
    void OnCreate() override;
    virtual void Initialize(const ParameterList& parameters) { (void)parameters; }

    game::ObjectType ObjectType() const { return objectType; }
    engine::RigidBody* Rigidbody() const { return rigidbody.Get(); }

protected:
    friend struct engine::Fields<NormalObject>;
    game::ObjectType objectType = game::ObjectType::None;
    engine::Ref<engine::RigidBody> rigidbody;
};

} // namespace game

template <> struct engine::Fields<game::NormalObject> { static void Declare(TypeBuilder<game::NormalObject>& type); };
