#pragma once
// An arrow on the screen that turns to point from one world object towards another.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class UIRect;
}

namespace game {

class UI_DirectionArrow : public engine::Component {
public:
    // Shows the arrow pointing from origin towards target.
    void SetTargetDirection(engine::Transform* origin, engine::Transform* target);
    // Hides the arrow.
    void EndTargetDirection();
    // Turns the arrow; hides it once either end is gone.
    void Update() override;

private:
    friend struct engine::Fields<UI_DirectionArrow>;
    engine::Ref<engine::UIRect> direction; // the graphic that turns
    engine::Ref<engine::Transform> origin;
    engine::Ref<engine::Transform> target;
};

} // namespace game

template <> struct engine::Fields<game::UI_DirectionArrow> {
    static void Declare(TypeBuilder<game::UI_DirectionArrow>& type);
};
