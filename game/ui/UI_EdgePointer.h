#pragma once
// While the current step asks for something the screen does not show (a floating kind
// to pick up, the raft to reach), an arrow at the screen's edge points towards the
// nearest one. Hidden while one is in sight, or while the step asks for nothing it can
// point at. Something under the day's panel counts as out of sight.
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace engine {
class Canvas;
class UIRect;
} // namespace engine

namespace game {

class FlowObject;

class UI_EdgePointer : public engine::Component {
public:
    void LateUpdate() override;

    // The world point pointed at now; none while the pointer is hidden.
    std::optional<Vec3> Target() const { return shownTarget; }

private:
    friend struct engine::Fields<UI_EdgePointer>;
    // The nearest thing the current step asks for, as seen from the castaway, and
    // whether any such thing is in sight; none when the step names nothing to find.
    std::optional<Vec3> Wanted(const engine::Rect& panel, bool& inSight) const;
    // The pool child's first live flow object, or null: kept by the child's place among
    // the pool's children, so that each frame's hunt does not search every child's components.
    const FlowObject* PoolFlow(size_t index, const engine::Transform& child) const;
    void Hide();

    engine::Ref<engine::Canvas> canvas;  // the canvas the pointer lies on
    engine::Ref<engine::UIRect> pointer; // the arrow; its picture points down at rest
    float margin = 60.0f;                // canvas units from the screen's edge to the arrow's middle
    std::optional<Vec3> shownTarget;
    mutable std::vector<std::pair<const engine::Transform*, engine::Ref<FlowObject>>> poolFlows;
};

} // namespace game

template <> struct engine::Fields<game::UI_EdgePointer> {
    static void Declare(TypeBuilder<game::UI_EdgePointer>& type);
};
