#pragma once
// Turns contacts of the castaway's bodies into progress of the day: a floating object
// of the asked kind is picked up (a log flies into the panel first), a rideable body
// is ridden, the island is landed on. On a rideable body it is the label that tells
// the other side what it touched.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/data/DayData.h"

namespace game {

class FlowObject;

class CollisionController : public engine::Component {
public:
    game::ObjectType ObjectType() const { return objectType; }
    void OnCollisionEnter(engine::SceneObject& other) override;

private:
    friend struct engine::Fields<CollisionController>;
    void Pick(FlowObject& flowObject);
    void FlyToPanel(FlowObject& log);

    game::ObjectType objectType = game::ObjectType::None; // what this body counts as when touched
};

} // namespace game

template <> struct engine::Fields<game::CollisionController> {
    static void Declare(TypeBuilder<game::CollisionController>& type);
};
