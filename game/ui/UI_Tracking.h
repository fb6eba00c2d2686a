#pragma once
// Keeps a UI element over a world object: after every frame's updates it moves to the
// canvas point under the object's place on the screen.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Canvas;
}

namespace game {

class UI_Tracking : public engine::Component {
public:
    // Follows target from now on; a destroyed target leaves the element where it was.
    void SetTracking(engine::Transform* target);
    void LateUpdate() override;

private:
    friend struct engine::Fields<UI_Tracking>;
    engine::Ref<engine::Canvas> canvas; // the canvas whose plane the element lies on
    engine::Ref<engine::Transform> target;
};

} // namespace game

template <> struct engine::Fields<game::UI_Tracking> { static void Declare(TypeBuilder<game::UI_Tracking>& type); };
